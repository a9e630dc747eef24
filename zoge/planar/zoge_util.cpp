#include "zoge/planar/zoge_util.h"

short ZoGeUtil::exactOffset = 0;
