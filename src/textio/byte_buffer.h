// A growable run of bytes that keeps its storage when it is cleared: the
// output operations build their lines in one and reuse it, so that writing a
// line allocates nothing once the buffer has grown to the longest line.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace gw {

class ByteBuffer {
 public:
  // n more bytes at the end, not yet written: the caller fills all of them.
  //   buffer.extend(3) on "ab" -> a pointer to bytes 2..4 of "ab???"
  char* extend(std::size_t n) {
    if (capacity_ - size_ < n) grow(n);
    char* at = data_.get() + size_;
    size_ += n;
    return at;
  }

  void append(std::string_view bytes) {
    if (!bytes.empty()) std::memcpy(extend(bytes.size()), bytes.data(), bytes.size());
  }
  void append(std::size_t count, char c) {
    if (count != 0) std::memset(extend(count), c, count);
  }

  std::string_view view() const { return {data_.get(), size_}; }
  std::size_t size() const { return size_; }
  void clear() { size_ = 0; }

 private:
  void grow(std::size_t n);

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace gw
