// A unit of the second library that the spare fixture takes, so that library is on the map too.
struct Other {
  Other();
  int value;
};
Other::Other() : value(5) {}
int OtherValue() { return Other().value; }
