/*
 * Stores a QImage as a 20-byte header followed by its pixel rows exactly as held in memory, row
 * padding included, and reads that form back. The header is copied as raw host-order integers, so
 * encoding and decoding must use the same byte order. Decoding accepts only three 32-bit formats
 * and an exact total size; anything else gives a null QImage.
 */
#include "app/artwork/RawPicture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace zondrel::app::artwork {

namespace {

constexpr std::uint32_t kMagic = 0x5452415A;  // "ZART" in memory order

struct Header {
  std::uint32_t magic;
  std::uint32_t format;
  std::uint32_t width;
  std::uint32_t height;
  std::uint32_t bytesPerLine;
};
static_assert(sizeof(Header) % 4 == 0, "rows must stay aligned after the header");

}  // namespace

QByteArray encodeRawPicture(const QImage& image) {
  const Header header{
      kMagic, static_cast<std::uint32_t>(image.format()), static_cast<std::uint32_t>(image.width()),
      static_cast<std::uint32_t>(image.height()), static_cast<std::uint32_t>(image.bytesPerLine())};
  QByteArray bytes(reinterpret_cast<const char*>(&header), sizeof header);
  // sizeInBytes equals bytesPerLine × height, which is the amount the decoder checks against.
  bytes.append(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
  return bytes;
}

QImage decodeRawPicture(const uchar* data, qint64 size) {
  Header header{};
  if (data == nullptr || size < static_cast<qint64>(sizeof header)) return {};
  std::memcpy(&header, data, sizeof header);
  const auto format = static_cast<QImage::Format>(header.format);
  const QImage::Format known[] = {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied,
                                  QImage::Format_ARGB32};
  const bool formatKnown = std::find(std::begin(known), std::end(known), format) != std::end(known);
  const qint64 pixels = qint64(header.bytesPerLine) * header.height;
  // A 10×2 image with 40-byte rows must be exactly 20 + 80 = 100 bytes long; any other size is
  // rejected.
  if (header.magic != kMagic || !formatKnown || header.bytesPerLine < header.width * 4 ||
      header.bytesPerLine % 4 != 0 || size != static_cast<qint64>(sizeof header) + pixels) {
    return {};
  }
  const uchar* bits = data + sizeof header;
  const QImage shared(bits, static_cast<int>(header.width), static_cast<int>(header.height),
                      static_cast<qsizetype>(header.bytesPerLine), format);
  // On a 4-byte-aligned buffer the image wraps data without copying, so data must stay alive and
  // unchanged while the image is in use. A misaligned buffer is copied instead.
  if (reinterpret_cast<std::uintptr_t>(bits) % 4 == 0) return shared;
  return shared.copy();
}

}  // namespace zondrel::app::artwork
