// The constructor of Split; its other member is defined by a unit of the second library.
struct Split {
  Split();
  int Value() const;
  int value;
};
Split::Split() : value(6) {}
int SplitValue() { return Split().Value(); }
