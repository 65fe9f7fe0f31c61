// The build of Spare that a link takes.
struct Spare {
  Spare();
  int value;
};
Spare::Spare() : value(3) {}
int SpareValue() { return Spare().value; }
