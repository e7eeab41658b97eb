#include "services/Util.h"

std::string Util::toStirng(int n) {
    return std::to_string(n);
}
