#include "art.h"
#include "sheet.h"
namespace artgen {
bool MakeWorld(const std::string&) { return true; }
}
