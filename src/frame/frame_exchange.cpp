// Placeholder: answers ErrUnsupported until this area is built.
#include "unit/ether_unit_telk.h"

namespace lx36 {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
void EtherUnitVora::FrameHeaderMake(uint32_t dataLength, const char* command, const char* subcommand) {}
uint32_t EtherUnitVora::FrameExchange(int32_t length) { return ErrUnsupported; }
void EtherUnitVora::BinFrameHeaderMake(uint16_t dataLength, uint16_t command, uint16_t subcommand) {}
uint32_t EtherUnitVora::BinFrameExchange(int32_t length) { return ErrUnsupported; }
#pragma GCC diagnostic pop

}  // namespace lx36
