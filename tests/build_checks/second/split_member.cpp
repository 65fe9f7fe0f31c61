// A member of the first library's Split defined in another folder: one class, two folders.
struct Split {
  Split();
  int Value() const;
  int value;
};
int Split::Value() const { return value; }
