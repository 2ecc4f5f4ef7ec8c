/* The device types of a device field, as data alone (a macro list, C and C++): the two-character
 * code text the CPU-support module reports, the device's binary code, and the radix its number
 * text is written in. The driver builds its device-code table from it; tools that read the wire
 * (the capture dissector) name devices by it. */
#ifndef LX36ETHER_DEVICE_CODES_H
#define LX36ETHER_DEVICE_CODES_H

/* X(name, code text, binary code, radix). A code text is searched from the first row, so the
 * order is part of the list; a one-letter device has a row with a blank second character and,
 * right after it, one with "*" (name ending in Star), with the same code and radix. */
#define LX36_DEVICE_CODE_LIST(X) \
  X(DeviceSM, "SM", 0x91, 10)    \
  X(DeviceSD, "SD", 0xA9, 10)    \
  X(DeviceX, "X ", 0x9C, 16)     \
  X(DeviceXStar, "X*", 0x9C, 16) \
  X(DeviceY, "Y ", 0x9D, 16)     \
  X(DeviceYStar, "Y*", 0x9D, 16) \
  X(DeviceM, "M ", 0x90, 10)     \
  X(DeviceMStar, "M*", 0x90, 10) \
  X(DeviceL, "L ", 0x92, 10)     \
  X(DeviceLStar, "L*", 0x92, 10) \
  X(DeviceF, "F ", 0x93, 10)     \
  X(DeviceFStar, "F*", 0x93, 10) \
  X(DeviceV, "V ", 0x94, 10)     \
  X(DeviceVStar, "V*", 0x94, 10) \
  X(DeviceB, "B ", 0xA0, 16)     \
  X(DeviceBStar, "B*", 0xA0, 16) \
  X(DeviceD, "D ", 0xA8, 10)     \
  X(DeviceDStar, "D*", 0xA8, 10) \
  X(DeviceW, "W ", 0xB4, 16)     \
  X(DeviceWStar, "W*", 0xB4, 16) \
  X(DeviceTS, "TS", 0xC1, 10)    \
  X(DeviceTC, "TC", 0xC0, 10)    \
  X(DeviceTN, "TN", 0xC2, 10)    \
  X(DeviceSS, "SS", 0xC7, 10)    \
  X(DeviceSC, "SC", 0xC6, 10)    \
  X(DeviceSN, "SN", 0xC8, 10)    \
  X(DeviceCS, "CS", 0xC4, 10)    \
  X(DeviceCC, "CC", 0xC3, 10)    \
  X(DeviceCN, "CN", 0xC5, 10)    \
  X(DeviceSB, "SB", 0xA1, 16)    \
  X(DeviceSW, "SW", 0xB5, 16)    \
  X(DeviceS, "S ", 0x98, 10)     \
  X(DeviceSStar, "S*", 0x98, 10) \
  X(DeviceDX, "DX", 0xA2, 16)    \
  X(DeviceDY, "DY", 0xA3, 16)    \
  X(DeviceZ, "Z ", 0xCC, 10)     \
  X(DeviceZStar, "Z*", 0xCC, 10) \
  X(DeviceR, "R ", 0xAF, 10)     \
  X(DeviceRStar, "R*", 0xAF, 10) \
  X(DeviceZR, "ZR", 0xB0, 16)

#endif
