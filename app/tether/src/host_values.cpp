/*
 * Orders, encodes, copies and looks up the tagged values exchanged with the host. An encoded value
 * starts with its type tag as a 32-bit integer, followed by a body whose layout depends on the
 * type; tables encode their keys and values by recursion. The same ordering drives the table's
 * map, so it decides which keys count as equal and in what order pairs are written. Tables own
 * their keys and values.
 */
#include "tether/host_values.h"

#include <bit>
#include <cstring>
#include <functional>

#include "tether/host_stream_buffers.h"

namespace {

// Integers and doubles are written straight from memory, with no byte swapping.
static_assert(std::endian::native == std::endian::little, "the host encoding is the machine's little-endian order");

void PutBytes(std::streambuf& out, const void* bytes, std::size_t n) {
  out.sputn(static_cast<const char*>(bytes), static_cast<std::streamsize>(n));
}

void PutInt(std::streambuf& out, std::int32_t value) { PutBytes(out, &value, sizeof value); }

}  // namespace

// --- ordering -------------------------------------------------------------------------------

bool AgLuaTE::operator<(const AgLuaTE&) const { return false; }

// Two nils are never less than each other, so they count as the same key.
bool AgLuaTENil::operator<(const AgLuaTE& other) const { return type() < other.type(); }

bool AgLuaTENumber::operator<(const AgLuaTE& other) const {
  // Types are compared first, which makes the cast below valid.
  if (type() != other.type()) return type() < other.type();
  return m_value < static_cast<const AgLuaTENumber&>(other).m_value;  // NaN compares false both ways
}

bool AgLuaTEString::operator<(const AgLuaTE& other) const {
  if (type() != other.type()) return type() < other.type();
  return m_text < static_cast<const AgLuaTEString&>(other).m_text;  // bytes compared unsigned
}

bool AgLuaTEData::operator<(const AgLuaTE& other) const {
  if (type() != other.type()) return type() < other.type();
  // Identity: two blocks with equal bytes are still two keys.
  return std::less<const void*>()(this, &other);
}

bool AgLuaTETable::operator<(const AgLuaTE& other) const {
  if (type() != other.type()) return type() < other.type();
  return std::less<const void*>()(this, &other);
}

// --- conversions ----------------------------------------------------------------------------

AgLuaTE::operator std::string() const { return {}; }
AgLuaTE::operator double() const { return 0; }

// --- encoding -------------------------------------------------------------------------------

void AgLuaTE::writeToStream(std::ostream& out) const { encode(*out.rdbuf()); }
void AgLuaTE::writeToAgNSData(AgNSDataWriteStreamBuf& out) const { encode(out); }
void AgLuaTE::encode(std::streambuf&) const {}
void AgLuaTE::writeTag(std::streambuf& out) const { PutInt(out, m_type); }

void AgLuaTENil::encode(std::streambuf& out) const { writeTag(out); }

void AgLuaTENumber::encode(std::streambuf& out) const {
  writeTag(out);
  PutBytes(out, &m_value, sizeof m_value);
}

void AgLuaTEString::encode(std::streambuf& out) const {
  writeTag(out);
  // The text up to its first zero byte, then one zero byte.
  const std::size_t n = std::strlen(m_text.c_str());
  // The length counts the closing zero: "ab" is written as 3, then a, b and 0; an empty text as 1,
  // then 0.
  PutInt(out, static_cast<std::int32_t>(n + 1));
  PutBytes(out, m_text.c_str(), n + 1);
}

AgLuaTEData::AgLuaTEData(const void* bytes, std::int32_t length) : AgLuaTE(kData) {
  // A null pointer or a length of zero or less leaves the data empty.
  if (length > 0 && bytes != nullptr) {
    const auto* b = static_cast<const std::uint8_t*>(bytes);
    m_bytes.assign(b, b + length);
  }
}

void AgLuaTEData::encode(std::streambuf& out) const {
  writeTag(out);
  PutInt(out, length());
  PutBytes(out, m_bytes.data(), m_bytes.size());
}

void AgLuaTETable::encode(std::streambuf& out) const {
  writeTag(out);
  PutInt(out, static_cast<std::int32_t>(m_map.size()));
  for (const auto& [key, value] : m_map) {
    key->encode(out);
    value->encode(out);
  }
}

// --- tables ---------------------------------------------------------------------------------

AgLuaTE* AgLuaTETable::copy() const {
  auto* t = new AgLuaTETable();
  // Both sides are duplicated, since each table owns its entries. Data and table keys sort by
  // address, so they may come out in another order in the copy.
  for (const auto& [key, value] : m_map) t->m_map.emplace(key->copy(), value->copy());
  return t;
}

void AgLuaTETable::Set(AgLuaTE* key, AgLuaTE* value) {
  // Ownership passes here before the null test: if one of the two is null, the other is deleted.
  std::unique_ptr<AgLuaTE> k(key), v(value);
  if (!k || !v) return;
  // emplace leaves an existing entry alone, so an equal key has to go first for the new value to
  // win.
  m_map.erase(k);
  m_map.emplace(std::move(k), std::move(v));
}

void AgLuaTETable::Set(const char* name, AgLuaTE* value) { Set(new AgLuaTEString(name), value); }

AgLuaTE* AgLuaTETable::elementForKey(const AgLuaTE* key) const {
  if (key == nullptr) return nullptr;
  // The map's comparator takes owning pointers: borrow the key for the lookup only.
  std::unique_ptr<AgLuaTE> probe(const_cast<AgLuaTE*>(key));
  auto it = m_map.find(probe);
  // The probe must let go before it leaves scope, or it would delete a key it does not own.
  probe.release();
  return it == m_map.end() ? nullptr : it->second.get();
}

AgLuaTE* AgLuaTETable::elementForKey(const std::string& name) const {
  const AgLuaTEString key(name);
  return elementForKey(&key);
}

AgLuaTE* AgLuaTETable::elementForKey(const char* name) const { return elementForKey(std::string(name ? name : "")); }

AgLuaTE* AgLuaTETable::elementForKey(int number) const {
  const AgLuaTENumber key(number);
  return elementForKey(&key);
}
