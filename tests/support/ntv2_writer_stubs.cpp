// Temporary bodies so that callers link while the writer is written.
#include "tests/support/ntv2_writer.h"

namespace zt::test {

int Ntv2SubGrid::columns(double) const {
    return 0;
}
int Ntv2SubGrid::rows(double) const {
    return 0;
}
Ntv2Node nodeOf(const Ntv2SubGrid&, int, int) {
    return {};
}
Ntv2Node testNode(int, int) {
    return {};
}
std::string ntv2Bytes(const Ntv2Grid&, Ntv2Layout) {
    return {};
}
bool writeNtv2(const std::string&, const Ntv2Grid&, Ntv2Layout) {
    return false;
}
bool writeFileBytes(const std::string&, const std::string&) {
    return false;
}
std::string readFileBytes(const std::string&) {
    return {};
}
Ntv2SubGrid makeSubGrid(const std::string&, const std::string&, double, double, double, double,
                        double) {
    return {};
}
TempDir::TempDir() {}
TempDir::~TempDir() {}

}  // namespace zt::test
