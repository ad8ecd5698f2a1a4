/*
 * Passes the process arguments to run and returns its exit code.
 */
#include "app/cli.h"
int main(int argc, char** argv) { return mf::app::run(argc, argv); }
