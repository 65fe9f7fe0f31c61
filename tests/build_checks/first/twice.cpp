// One build of Twice: a default constructor.
struct Twice {
  Twice();
  int value;
};
Twice::Twice() : value(1) {}
int FirstValue() { return Twice().value; }
