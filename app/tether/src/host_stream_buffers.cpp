/*
 * In-memory stream buffers: one appends what is written to a growing block, one reads bytes held
 * in a single block, and one reads across a list of blocks and frees them as they are used up.
 * Single characters go through overflow, underflow and uflow, bulk transfers through xsputn and
 * xsgetn. Both readers keep their own position and give a short count or eof at the end.
 */
#include "tether/host_stream_buffers.h"

#include <algorithm>
#include <cstring>
#include <utility>

AgNSDataWriteStreamBuf::AgNSDataWriteStreamBuf(long capacity) {
  if (capacity > 0) m_block.reserve(static_cast<std::size_t>(capacity));
}

std::streamsize AgNSDataWriteStreamBuf::xsputn(const char* bytes, std::streamsize n) {
  if (n <= 0) return 0;
  m_block.insert(m_block.end(), bytes, bytes + n);
  return n;
}

AgNSDataWriteStreamBuf::int_type AgNSDataWriteStreamBuf::overflow(int_type c) {
  // Eof means there is no character to store; returning a value other than eof reports success.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  m_block.push_back(static_cast<std::uint8_t>(traits_type::to_char_type(c)));
  return c;
}

// The block is borrowed: it must outlive the reading and not be resized meanwhile. Null gives an
// empty source.
void AgNSDataReadStreamBuf::setbuf(const AgByteBlock* block) {
  m_bytes = block ? block->data() : nullptr;
  m_length = block ? block->size() : 0;
  m_position = 0;
}

std::streamsize AgNSDataReadStreamBuf::xsgetn(char* dst, std::streamsize n) {
  if (n <= 0) return 0;
  const std::size_t count = std::min(static_cast<std::size_t>(n), remaining());
  // With nothing left m_bytes may be null, which memcpy must not be given.
  if (count) std::memcpy(dst, m_bytes + m_position, count);
  m_position += count;
  return static_cast<std::streamsize>(count);
}

AgNSDataReadStreamBuf::int_type AgNSDataReadStreamBuf::underflow() {
  return remaining() ? traits_type::to_int_type(static_cast<char>(m_bytes[m_position])) : traits_type::eof();
}

AgNSDataReadStreamBuf::int_type AgNSDataReadStreamBuf::uflow() {
  if (!remaining()) return traits_type::eof();
  // Going through char, a 0xFF byte comes out as 255 and is not mistaken for eof.
  return traits_type::to_int_type(static_cast<char>(m_bytes[m_position++]));
}

AgNSDataReadStreamBuf::pos_type AgNSDataReadStreamBuf::seekoff(off_type offset, std::ios_base::seekdir from,
                                                               std::ios_base::openmode) {
  off_type base = from == std::ios_base::cur ? static_cast<off_type>(m_position)
                  : from == std::ios_base::end ? static_cast<off_type>(m_length)
                                               : 0;
  off_type target = base + offset;
  // Targets out of range are clamped, not refused: with length 100 and position 90, 20 forward
  // lands on 100.
  target = std::clamp<off_type>(target, 0, static_cast<off_type>(m_length));
  m_position = static_cast<std::size_t>(target);
  return pos_type(target);
}

AgNSDataReadStreamBuf::pos_type AgNSDataReadStreamBuf::seekpos(pos_type p, std::ios_base::openmode mode) {
  return seekoff(off_type(p), std::ios_base::beg, mode);
}

AgBlocksReadStreamBuf::AgBlocksReadStreamBuf(std::vector<AgMappedBlock> blocks) : m_blocks(std::move(blocks)) {
  for (const AgMappedBlock& b : m_blocks) m_remaining += b.size();
}

bool AgBlocksReadStreamBuf::skipReadBlocks() {
  while (m_block < m_blocks.size() && m_at == m_blocks[m_block].size()) {
    // Swapping with an empty block returns the memory, which clear() would keep. An empty block
    // passes the same test and is skipped.
    AgMappedBlock().swap(m_blocks[m_block]);
    ++m_block;
    m_at = 0;
  }
  return m_block < m_blocks.size();
}

std::streamsize AgBlocksReadStreamBuf::xsgetn(char* dst, std::streamsize n) {
  std::size_t done = 0;
  const std::size_t want = n > 0 ? static_cast<std::size_t>(n) : 0;
  while (done < want && skipReadBlocks()) {
    const AgMappedBlock& b = m_blocks[m_block];
    const std::size_t count = std::min(want - done, b.size() - m_at);
    std::memcpy(dst + done, b.data() + m_at, count);
    m_at += count;
    done += count;
    m_remaining -= count;
  }
  // Frees a block this read has just finished, rather than holding it until the next read.
  skipReadBlocks();
  return static_cast<std::streamsize>(done);
}

AgBlocksReadStreamBuf::int_type AgBlocksReadStreamBuf::underflow() {
  if (!skipReadBlocks()) return traits_type::eof();
  return traits_type::to_int_type(static_cast<char>(m_blocks[m_block][m_at]));
}

AgBlocksReadStreamBuf::int_type AgBlocksReadStreamBuf::uflow() {
  const int_type c = underflow();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    ++m_at;
    --m_remaining;
  }
  return c;
}
