#include "ui/skin_text.h"
