// References both builds of Twice, so the link takes both.
int FirstValue();
int SecondValue();
int BothValues() { return FirstValue() + SecondValue(); }
