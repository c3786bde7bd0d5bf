// The interface's program: the application object does all its work in
// InitInstance; its result is the exit code.
#include "app/TarrowApp.h"

int main() { return fw::RunApplication(theApp); }
