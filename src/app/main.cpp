// Entry point: picks the platform from the command line and runs the game.
#include "app/lib/App.h"

int main(int argc, char** argv) { return zembra::runApp(argc, argv); }
