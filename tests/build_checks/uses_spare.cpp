// Takes the first library's Spare and the second library's Other: the second library's own build
// of Spare (and of Twice) stays out of the link.
int SpareValue();
int OtherValue();
int OnlySpare() { return SpareValue() + OtherValue(); }
