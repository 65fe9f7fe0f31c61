// The bundle's code is access_core, linked whole so that every exported entry point is kept.
