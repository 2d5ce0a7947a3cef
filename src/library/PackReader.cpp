#include "PackReader.h"
