/* The port module's result codes (0x0191xxxx) as data alone, so that a host's result-code table
 * can share them without the rest of the port header. Usable from C and C++. */
#ifndef LX36PORT_RESULT_CODE_LIST_H
#define LX36PORT_RESULT_CODE_LIST_H

/* name, value, meaning */
#define LX36PORT_RESULT_CODE_LIST(X)                                                          \
  X(PortHandleNull, 0x01910001, "the port handle (PortModule slot 1) is null")                \
  X(PortNotOpen, 0x01910002, "the port is not open")                                          \
  X(PortArgumentInvalid, 0x01910003, "a null buffer, a negative length or no room")           \
  X(PortAddressInvalid, 0x01910004, "the address text is not terminated or not resolved")     \
  X(PortConnectRefused, 0x01910005, "nothing accepts connections at the address and port")    \
  X(PortConnectTimeout, 0x01910006, "the connection was not made within the connect timeout") \
  X(PortSendFailed, 0x01910007, "the frame could not be sent")                                \
  X(PortPeerClosed, 0x01910008, "the peer closed the connection before a whole frame")        \
  X(PortResponseTimeout, 0x01910009, "no whole response frame within the response timeout")   \
  X(PortResponseTooLong, 0x0191000A, "the response frame is longer than the room offered")    \
  X(PortFrameMalformed, 0x0191000B, "the response's length field is not valid")               \
  X(PortCanceled, 0x0191000C, "the wait was interrupted by Cancel")                           \
  X(PortSocketError, 0x0191000D, "the system refused a socket operation")                     \
  X(PortUnsupported, 0x0191000E, "this port module does not offer the entry")                 \
  X(PortNoMemory, 0x0191000F, "memory for the port could not be allocated")                   \
  X(PortResponseMismatch, 0x01910010,                                                         \
    "the response does not answer the request: another subheader or routing fields, or bytes behind it")

#endif
