#include "art.h"
#include "sheet.h"
namespace artgen {
bool MakeUi(const std::string&) { return true; }
}
