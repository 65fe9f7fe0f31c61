#pragma once
// The settings record read from and written to the property-list files.
#include "access/korvanelr_property.h"

struct _KORVANELR_INFO;

// Fills the record from the user's settings and shortcut files, creating them with defaults on
// first use; always 0.
long ReadProperty(_KORVANELR_PROPERTY* record);
// Writes settings.plist and Shortcut.plist from the record, keeping the file's keys it does not
// write; always 0 (write failures are not reported).
long WriteProperty(_KORVANELR_PROPERTY* record);
// A copy of the record taken under the settings lock: the connection thread and image reading both
// refresh the session's record, so its fields are read through a copy.
_KORVANELR_PROPERTY SettingsCopy(const _KORVANELR_PROPERTY& record);
// The session's use-serial-tag flag from "UseSerialTag".
void ReadUseSerialTag(_KORVANELR_INFO* record);
// The one-time copy of an older settings folder into the conditions folder.
void CopySettingsFiles();
