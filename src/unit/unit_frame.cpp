#include "unit/unit_frame.h"

#include "unit/vora_command_slots.h"

namespace lx36 {

UnitLink& UnitFrame::Link() { return unit_->Link(); }
void UnitFrame::AsciiHeader(uint32_t dataLength, const char* command, const char* subcommand) {
  unit_->FrameHeaderMake(dataLength, command, subcommand);
}
uint32_t UnitFrame::AsciiExchange(int32_t length) { return unit_->FrameExchange(length); }
void UnitFrame::AsciiDeviceField(const CString& pointName, char* field) {
  unit_->DeviceFieldMake(pointName, field);
}
void UnitFrame::BinaryHeader(uint16_t dataLength, uint16_t command, uint16_t subcommand) {
  unit_->BinFrameHeaderMake(dataLength, command, subcommand);
}
uint32_t UnitFrame::BinaryExchange(int32_t length) { return unit_->BinFrameExchange(length); }
uint32_t UnitFrame::BinaryDeviceField(const CString& pointName, uint8_t* field) {
  return unit_->BinDeviceFieldMake(pointName, field);
}
uint16_t UnitFrame::RequestLimit(int32_t limitNumber) { return unit_->RequestLimit(limitNumber); }
bool UnitFrame::BinaryFrames() const { return unit_->BinaryFrames(); }

}  // namespace lx36
