#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>

namespace zondrel::midi {

// The data bytes of a MIDI file event. Nearly every event holds a few bytes (a note two, a tempo
// three), and a file holds millions of them: up to kInline bytes live in the object itself, so
// reading a file does not allocate once per event; longer ones go to the heap.
class EventBytes {
 public:
  static constexpr std::uint32_t kInline = 8;
  using value_type = std::uint8_t;
  using iterator = std::uint8_t*;
  using const_iterator = const std::uint8_t*;

  EventBytes() = default;
  EventBytes(std::initializer_list<std::uint8_t> bytes) { assign(bytes.begin(), bytes.end()); }
  explicit EventBytes(std::span<const std::uint8_t> bytes) { assign(bytes.begin(), bytes.end()); }
  EventBytes(const EventBytes& other) { assign(other.begin(), other.end()); }
  EventBytes(EventBytes&& other) noexcept { take(other); }
  EventBytes& operator=(const EventBytes& other) {
    if (this != &other) assign(other.begin(), other.end());
    return *this;
  }
  EventBytes& operator=(EventBytes&& other) noexcept {
    if (this != &other) {
      release();
      take(other);
    }
    return *this;
  }
  ~EventBytes() { release(); }

  template <class It>
  void assign(It first, It last) {
    const auto n = static_cast<std::uint32_t>(std::distance(first, last));
    release();
    if (n > kInline) {
      heap_ = new std::uint8_t[n];
      capacity_ = n;
    }
    size_ = n;
    std::copy(first, last, data());
  }
  void push_back(std::uint8_t b) {
    const std::uint32_t capacity = capacity_ ? capacity_ : kInline;
    if (size_ == capacity) {
      auto* grown = new std::uint8_t[2 * capacity];
      std::memcpy(grown, data(), size_);
      if (capacity_) delete[] heap_;
      heap_ = grown;
      capacity_ = 2 * capacity;
    }
    data()[size_++] = b;
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::uint8_t* data() { return capacity_ ? heap_ : inline_; }
  const std::uint8_t* data() const { return capacity_ ? heap_ : inline_; }
  std::uint8_t& operator[](std::size_t i) { return data()[i]; }
  std::uint8_t operator[](std::size_t i) const { return data()[i]; }
  iterator begin() { return data(); }
  iterator end() { return data() + size_; }
  const_iterator begin() const { return data(); }
  const_iterator end() const { return data() + size_; }

  bool operator==(const EventBytes& other) const {
    return std::equal(begin(), end(), other.begin(), other.end());
  }

 private:
  void release() {
    if (capacity_) delete[] heap_;
    capacity_ = 0;
    size_ = 0;
  }
  void take(EventBytes& other) {
    size_ = other.size_;
    capacity_ = other.capacity_;
    if (capacity_) {
      heap_ = other.heap_;
    } else {
      std::memcpy(inline_, other.inline_, kInline);
    }
    other.capacity_ = 0;
    other.size_ = 0;
  }

  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = 0;  // 0 while the bytes are inline
  union {
    std::uint8_t inline_[kInline] = {};
    std::uint8_t* heap_;
  };
};

}  // namespace zondrel::midi
