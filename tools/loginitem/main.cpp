// Instelo: "Instelo add" adds the auto-save application to the user's login items when it is not
// there yet; any other call removes it. Nothing is reported beyond the announcing lines.
#include <cstdio>

#include "login_items.h"

int main(int argc, char** argv) { return instelo::Run(argc, argv, port::LoginItemList::User(), stdout); }
