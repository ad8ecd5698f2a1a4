#include "app/cli.h"
namespace mf::app {
int run(int, char**) { return 0; }
}
