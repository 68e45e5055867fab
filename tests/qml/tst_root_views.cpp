#include "quick_test_setup.h"

int main(int argc, char** argv) {
    return runQuickTests(argc, argv, "root_views", QUICK_TEST_SOURCE_DIR);
}
