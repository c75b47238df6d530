/*
 * Enlarges the buffer's storage at least twofold, so that repeated small appends seldom copy.
 */
#include "textio/byte_buffer.h"

#include <algorithm>

namespace gw {

void ByteBuffer::grow(std::size_t n) {
  constexpr std::size_t kFirstCapacity = 256;  // the longest report line is 129 bytes
  const std::size_t capacity = std::max({kFirstCapacity, 2 * capacity_, size_ + n});
  std::unique_ptr<char[]> data(new char[capacity]);
  // Before the first growth data_ is null and nothing needs copying.
  if (size_ != 0) std::memcpy(data.get(), data_.get(), size_);
  data_ = std::move(data);
  capacity_ = capacity;
}

}  // namespace gw
