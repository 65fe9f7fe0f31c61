#pragma once
// Byte-stream buffers over growable byte blocks, under the host value encoder and decoder.
#include <sys/mman.h>

#include <cstdint>
#include <memory>
#include <new>
#include <streambuf>
#include <vector>

using AgByteBlock = std::vector<std::uint8_t>;

// Room in a mapping of its own, unmapped when let go: what a large frame's blocks held goes back
// to the system as each is parsed, however high the allocator's own mapping threshold has risen
// (it keeps blocks it placed in its heap resident after they are freed).
template <class T>
struct MappedPagesAllocator {
  using value_type = T;
  MappedPagesAllocator() = default;
  template <class U>
  MappedPagesAllocator(const MappedPagesAllocator<U>&) {}
  T* allocate(std::size_t n) {
    void* p = ::mmap(nullptr, n * sizeof(T), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t n) { ::munmap(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const MappedPagesAllocator<U>&) const {
    return true;
  }
};

// One block of a large frame.
using AgMappedBlock = std::vector<std::uint8_t, MappedPagesAllocator<std::uint8_t>>;

// Appends everything written to one owned, growing block.
class AgNSDataWriteStreamBuf : public std::streambuf {
 public:
  explicit AgNSDataWriteStreamBuf(long capacity);
  // The block, still owned by the buffer.
  const AgByteBlock& getNSData() const { return m_block; }

 protected:
  std::streamsize xsputn(const char* bytes, std::streamsize n) override;
  int_type overflow(int_type c) override;

 private:
  AgByteBlock m_block;
};

// Reads a block it does not own, from a position that never passes the end.
class AgNSDataReadStreamBuf : public std::streambuf {
 public:
  explicit AgNSDataReadStreamBuf(const AgByteBlock* block) { setbuf(block); }
  // Over bytes it does not own, read in place (a frame inside the input buffer, never copied).
  AgNSDataReadStreamBuf(const std::uint8_t* bytes, std::size_t length) : m_bytes(bytes), m_length(length) {}
  void setbuf(const AgByteBlock* block);
  std::size_t remaining() const { return m_length - m_position; }

 protected:
  // The stream's own setbuf stays as it is; the block form above is another overload.
  using std::streambuf::setbuf;
  std::streamsize xsgetn(char* dst, std::streamsize n) override;
  int_type underflow() override;
  int_type uflow() override;
  std::streamsize showmanyc() override { return static_cast<std::streamsize>(remaining()); }
  pos_type seekoff(off_type offset, std::ios_base::seekdir from, std::ios_base::openmode) override;
  pos_type seekpos(pos_type p, std::ios_base::openmode mode) override;

 private:
  const std::uint8_t* m_bytes = nullptr;
  std::size_t m_length = 0;
  std::size_t m_position = 0;
};

// Reads blocks it owns, in order, letting each go once read past: a large frame parsed this way
// takes no more room than what is still to be read. Forward only.
class AgBlocksReadStreamBuf : public std::streambuf {
 public:
  explicit AgBlocksReadStreamBuf(std::vector<AgMappedBlock> blocks);
  std::size_t remaining() const { return m_remaining; }

 protected:
  std::streamsize xsgetn(char* dst, std::streamsize n) override;
  int_type underflow() override;
  int_type uflow() override;
  std::streamsize showmanyc() override { return static_cast<std::streamsize>(m_remaining); }

 private:
  // Frees the blocks read to their end; true while bytes are left.
  bool skipReadBlocks();

  std::vector<AgMappedBlock> m_blocks;
  std::size_t m_block = 0, m_at = 0, m_remaining = 0;
};
