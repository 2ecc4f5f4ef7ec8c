// Placeholder: answers ErrUnsupported until this area is built.
#include "unit/ether_unit_telk.h"

namespace lx36 {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
uint32_t EtherUnitVora::DataSendReceive(int32_t sendLength, const void* sendData, int32_t* receiveLength, void* receiveData) { return ErrUnsupported; }
#pragma GCC diagnostic pop

}  // namespace lx36
