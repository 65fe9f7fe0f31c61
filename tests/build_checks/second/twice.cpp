// Another build of Twice with other members: its constructor takes a value, so nothing clashes at
// link time and both builds end up in one binary.
struct Twice {
  explicit Twice(int v);
  int value;
  int extra;
};
Twice::Twice(int v) : value(v), extra(0) {}
int SecondValue() { return Twice(2).value; }
