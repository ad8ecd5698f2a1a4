/*
 * Declares the entry point that main passes its arguments to.
 */
#pragma once
namespace mf::app {
int run(int argc, char** argv);
}
