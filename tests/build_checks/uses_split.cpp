// Takes Split, whose constructor and member come from two libraries.
int SplitValue();
int UsesSplit() { return SplitValue(); }
