/*
 * Takes the test program's main from a shared support macro.
 */
#include "support/TabletMain.h"

TAMBRIX_TABLET_TEST_MAIN()
