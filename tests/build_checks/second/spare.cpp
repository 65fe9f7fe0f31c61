// Another build of Spare in a member no link here takes: the check must not count it.
struct Spare {
  Spare();
  long value;
};
Spare::Spare() : value(4) {}
long SecondSpareValue() { return Spare().value; }
