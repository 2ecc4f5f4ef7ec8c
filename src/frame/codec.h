// The codec: one request in one coding, from the description of its fields to the decoded
// response, with every check of the frame layer on the way.
//
// How to write a builder
// ----------------------
// A builder is one function template over the codec, written once for both codings:
//
//   // 0401/0000: n words from the point; the codes come from the command list.
//   template <typename Codec>
//   uint32_t BatchReadWord(const Codec& codec, const CString* pointName, uint16_t n, uint16_t* values) {
//     return codec.Exchange(kRequestBatchReadWord,
//         [&](auto& request) { request.Device(pointName); request.Count(n, 2); },
//         [&](auto& response) { response.Words(values, n); });
//   }
//
// and the two slots of the command are one-line forwarders that pass their coding:
//
//   uint32_t VoraCommandSlots::CmdBatchReadWord(const CString& p, uint16_t n, uint16_t* v) {
//     return BatchReadWord(AsciiCodec(Frame()), &p, n, v);
//   }
//   uint32_t VoraCommandSlots::BinCmdBatchReadWord(...) { return BatchReadWord(BinaryCodec(Frame()), ...); }
//
// The codec sees the unit only through its frame slots (frame/frame_slots.h).
//
// The rules that let the same builder also size its request (RequestLimitThatFits,
// frame/request_limit.h):
// - The request and response descriptions are the fields in frame order, through the field
//   writer (frame/field_writer.h) and reader (frame/field_reader.h): numbers of 1 to 4 bytes,
//   counts, words, bytes, bits, text, device fields, the drive block. Neither writes digits or
//   byte orders itself, and neither reads the caller's arrays except through those fields (a
//   sizing run passes null arrays).
// - Everything done with the response happens in the response description; after Exchange the
//   builder only returns its code (a sizing Exchange returns a code that is never 0).
// - A count goes through Count(n, bytes), so a count its field cannot carry refuses the request
//   and the limits clip to it.
// - Codec::kIsBinary is there for a field whose order differs between the codings; prefer a field
//   of the writer.
//
// Exchange, in this order: measure both descriptions; refuse a count its field cannot carry
// (ErrSizeInvalid); refuse when the unit holds no frame buffer (ErrNotOpen), or the request or
// its expected response does not fit the frame (ErrSizeInvalid); write the header and the
// request (a device field that cannot be placed ends it, ErrDeviceInvalid, nothing sent);
// exchange; then check the whole response against what arrived (ErrResponseShort, the caller's
// outputs untouched) and only then store it. Any other code is the exchange's, unchanged.
#ifndef LX36_FRAME_CODEC_H
#define LX36_FRAME_CODEC_H

#include <cstdint>

#include "frame/coding.h"
#include "frame/field_reader.h"
#include "frame/field_writer.h"
#include "frame/frame_capacity.h"
#include "frame/frame_slots.h"
#include "frame/request_codes.h"

namespace lx36 {

// What one request and its response take, as measured from their descriptions. For a run of
// several requests (a sizing run may describe more than one), the largest of each.
struct FrameExtent {
  uint32_t length = 0;    // the request as sent, header included
  uint32_t request = 0;   // places of the frame buffer the request reaches, at least length
  uint32_t response = 0;  // the response's length, from offset 0
  uint32_t refusal = 0;   // a refusal found while measuring (a count beyond its field)
};

// The code a sizing Exchange answers: never 0, so a builder never takes it for a response.
constexpr uint32_t kSizedNotSent = 0xFFFFFFFFu;

// The part both forms of the codec share: measuring a request and its response.
template <typename Coding>
struct CodecBase {
  using Writer = FieldWriter<Coding>;
  using Reader = FieldReader<Coding>;
  static constexpr bool kIsBinary = Coding::kIsBinary;
  static constexpr const FrameLayout& kLayout = Coding::kLayout;

  template <typename Request, typename Response>
  static FrameExtent Measure(Request& request, Response& response) {
    Writer writer;
    request(writer);
    Reader reader;
    response(reader);
    return {kLayout.header + writer.Length(), kLayout.header + writer.Reach(),
            kLayout.responseData + reader.Length(), writer.Refusal()};
  }
};

template <typename Coding>
class Codec : public CodecBase<Coding> {
 public:
  using Base = CodecBase<Coding>;
  using typename Base::Reader;
  using typename Base::Writer;

  explicit Codec(FrameSlots& frame) : frame_(&frame) {}

  template <typename Request, typename Response>
  uint32_t Exchange(uint16_t command, uint16_t subcommand, Request request, Response response) const {
    constexpr const FrameLayout& layout = Coding::kLayout;
    FrameSlots& frame = *frame_;
    const UnitLink& link = frame.Link();
    const FrameExtent extent = Base::Measure(request, response);
    if (extent.refusal != 0) return extent.refusal;
    uint32_t result = FrameRoomCheck(link, extent.request, extent.response);
    if (result != 0) return result;

    Coding::HeaderMake(frame, DataLength(layout, extent.length), command, subcommand);
    Writer writer(frame, link.Buffer() + layout.header, link.BufferSize() - layout.header);
    request(writer);
    if (writer.Refusal() != 0) return writer.Refusal();
    result = Coding::Exchange(frame, extent.length);
    return result != 0 ? result : Decode(response);
  }

  // Checks the whole response in the frame buffer against what arrived (ErrResponseShort, the
  // caller's outputs untouched), then stores it and returns 0. Exchange does this after a clean
  // exchange; a builder may also do it for an answer the controller gave with end code 0 that a
  // pending cancel turned into ErrCanceled.
  template <typename Response>
  uint32_t Decode(Response response) const {
    constexpr const FrameLayout& layout = Coding::kLayout;
    const UnitLink& link = frame_->Link();
    Reader measure;
    response(measure);
    const uint32_t result = ResponseCoverCheck(link, layout.responseData + measure.Length());
    if (result != 0) return result;
    const uint8_t* data = link.Buffer() + layout.responseData;
    const auto received = static_cast<uint32_t>(link.Received()) - layout.responseData;
    Reader check(data, received, false);
    response(check);
    if (!check.ok()) return ErrResponseShort;
    Reader store(data, received, true, true);
    response(store);
    return 0;
  }

  // A request whose response carries no data.
  template <typename Request>
  uint32_t Exchange(uint16_t command, uint16_t subcommand, Request request) const {
    return Exchange(command, subcommand, request, [](Reader&) {});
  }
  // The request of the command list's entry code (frame/request_codes.h).
  template <typename... Descriptions>
  uint32_t Exchange(RequestCode code, Descriptions... descriptions) const {
    return Exchange(code.command, code.subcommand, descriptions...);
  }

 private:
  FrameSlots* frame_;
};

// The codec a sizing run gives the builders: it measures every request described to it into
// extent and sends nothing.
template <typename Coding>
class CodecSizer : public CodecBase<Coding> {
 public:
  using Base = CodecBase<Coding>;
  using typename Base::Reader;

  explicit CodecSizer(FrameExtent* extent) : extent_(extent) {}

  template <typename Request, typename Response>
  uint32_t Exchange(uint16_t, uint16_t, Request request, Response response) const {
    const FrameExtent extent = Base::Measure(request, response);
    if (extent.length > extent_->length) extent_->length = extent.length;
    if (extent.request > extent_->request) extent_->request = extent.request;
    if (extent.response > extent_->response) extent_->response = extent.response;
    if (extent_->refusal == 0) extent_->refusal = extent.refusal;
    return kSizedNotSent;
  }
  template <typename Request>
  uint32_t Exchange(uint16_t command, uint16_t subcommand, Request request) const {
    return Exchange(command, subcommand, request, [](Reader&) {});
  }
  template <typename... Descriptions>
  uint32_t Exchange(RequestCode code, Descriptions... descriptions) const {
    return Exchange(code.command, code.subcommand, descriptions...);
  }

 private:
  FrameExtent* extent_;
};

using AsciiCodec = Codec<AsciiCoding>;
using BinaryCodec = Codec<BinaryCoding>;

// build(codec) over the codec of the unit's coding: the one choice of coding a command slot
// makes where the table has no binary slot of its own.
template <typename Build>
uint32_t InUnitCoding(FrameSlots& frame, Build build) {
  if (frame.BinaryFrames()) return build(BinaryCodec(frame));
  return build(AsciiCodec(frame));
}

}  // namespace lx36

#endif
