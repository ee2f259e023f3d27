#include "art.h"
#include "sheet.h"
namespace artgen {
bool MakeBackground(const std::string&) { return true; }
}
