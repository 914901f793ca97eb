/*
 * Keeps the blocks section of a drawing so that inserts can replay it. Read is given each pair of
 * the section and tracks with a small state machine whether the pair is in a block's header or
 * body. Header pairs set the name and base point, while body pairs are encoded by StorePair into
 * one shared store. CloseBlock then records where in the store the body lies and indexes it by
 * name. Before each replay, Reserve checks a copy count against the drawing's pair budget, using
 * weights that WeightOf computes once per block including nested inserts. Replay then decodes the
 * body with CBlockPairs and feeds it to an entity reader.
 */
#include "DxfBlocks.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "DxfEntityReader.h"
#include "DxfGroupCodes.h"

namespace dxf {

// Covers only the bytes from offset to offset + size, so only a block that has been closed can be
// walked.
CDxfBlocks::CBlockPairs::CBlockPairs(const CEngineBuffer<char>& store, const TBlock& block)
    : m_pNext(store.Data() + block.offset), m_pEnd(store.Data() + block.offset + block.size) {}

// A stored pair: the code (int16), a kind byte (0 text, 1 number), then the text's length
// (uint32) and bytes, or the number as double and int64.
bool CDxfBlocks::CBlockPairs::Next(TPair& pair) {
  if (m_pNext >= m_pEnd) return false;
  int16_t code = 0;
  // Uses memcpy because a pair may start at any byte of the store and need not be aligned.
  std::memcpy(&code, m_pNext, 2);
  const char kind = m_pNext[2];
  m_pNext += 3;
  pair.code = code;
  // For example, a text pair "LINE" takes 3 + 4 + 4 = 11 bytes and a number pair takes 3 + 16 = 19
  // bytes.
  if (kind == 0) {
    uint32_t length = 0;
    std::memcpy(&length, m_pNext, 4);
    pair.binaryNumber = false;
    // The text is not copied and not zero-terminated: it points into the store and is bounded by
    // length.
    pair.text = m_pNext + 4;
    pair.length = length;
    m_pNext += 4 + length;
  } else {
    pair.binaryNumber = true;
    pair.text = "";
    pair.length = 0;
    std::memcpy(&pair.real, m_pNext, 8);
    std::memcpy(&pair.integer, m_pNext + 8, 8);
    m_pNext += 16;
  }
  return true;
}

CDxfBlocks::CDxfBlocks(IIEDrawingImportCallback* callback, const TLimits& limits)
    : m_blockStore(callback), m_nMaxPairs(limits.expandedPairs) {}

bool CDxfBlocks::Read(const TPair& pair) {
  // An entity type pair after the header moves the state to the body, and then that same pair is
  // stored as the body's first pair.
  if (pair.code == group::kType) {
    if (pair.Is("ENDSEC")) {
      CloseBlock();
      return true;
    }
    if (pair.Is("BLOCK")) {
      CloseBlock();
      m_block = TBlock();
      m_block.offset = m_blockStore.Size();
      m_eBlockState = BLOCK_HEADER;
      return true;
    }
    if (pair.Is("ENDBLK")) {
      CloseBlock();
      // BLOCK_END keeps the ENDBLK entity's own pairs out of the store and out of the header.
      m_eBlockState = BLOCK_END;
      return true;
    }
    if (m_eBlockState == BLOCK_HEADER) m_eBlockState = BLOCK_BODY;
  }
  if (m_eBlockState == BLOCK_BODY) return StorePair(pair);
  if (m_eBlockState != BLOCK_HEADER) return true;
  double value = 0.0;
  // The block's name and its base point, point 0.
  switch (pair.code) {
    case group::kName:
      m_block.name = Key(Text(pair));
      break;
    case group::kX:
      // A value that does not parse leaves the previous coordinate in place.
      if (pair.GetDouble(value)) m_block.base.x = value;
      break;
    case group::kY:
      if (pair.GetDouble(value)) m_block.base.y = value;
      break;
    case group::kZ:
      if (pair.GetDouble(value)) m_block.base.z = value;
      break;
    default:
      break;
  }
  return true;
}

void CDxfBlocks::CloseBlock() {
  // After ENDBLK, or between blocks, no block is open, so ENDSEC only resets the state.
  if (m_eBlockState != BLOCK_HEADER && m_eBlockState != BLOCK_BODY) {
    m_eBlockState = BETWEEN_BLOCKS;
    return;
  }
  m_eBlockState = BETWEEN_BLOCKS;
  m_block.size = m_blockStore.Size() - m_block.offset;
  // The first definition of a name counts, as for layers.
  if (m_blockIndex.count(m_block.name)) return;
  // Stores an index rather than a pointer because push_back may move the vector; pointers from
  // Find stay valid only until the next block is closed.
  m_blockIndex[m_block.name] = m_blocks.size();
  m_blocks.push_back(m_block);
}

bool CDxfBlocks::StorePair(const TPair& pair) {
  const int16_t code = static_cast<int16_t>(pair.code);
  char head[3];
  std::memcpy(head, &code, 2);
  head[2] = pair.binaryNumber ? 1 : 0;
  if (!m_blockStore.Append(head, 3)) return false;
  if (pair.binaryNumber) {
    char number[16];
    std::memcpy(number, &pair.real, 8);
    std::memcpy(number + 8, &pair.integer, 8);
    return m_blockStore.Append(number, 16);
  }
  const uint32_t length = static_cast<uint32_t>(pair.length);
  char size[4];
  std::memcpy(size, &length, 4);
  return m_blockStore.Append(size, 4) && m_blockStore.Append(pair.text, pair.length);
}

TBlock* CDxfBlocks::Find(const std::string& key) {
  const auto found = m_blockIndex.find(key);
  return found == m_blockIndex.end() ? nullptr : &m_blocks[found->second];
}

bool CDxfBlocks::Reserve(TBlock& block, long long rows, long long columns) {
  // A copy of an empty block counts as one pair: its placements take their turn all the same.
  const long long weight = std::max(WeightOf(block), 1LL);
  const long long left = m_nMaxPairs - m_nExpandedPairs;
  // Checks rows × columns × weight ≤ left by dividing instead of multiplying, so nothing can
  // overflow; rows must be at least 1. Example: with 4,000,000 left and a weight of 1000, 100 rows
  // allow at most 40 columns.
  if (rows > left / weight || columns > left / weight / rows) return false;
  m_nExpandedPairs += rows * columns * weight;
  return true;
}

void CDxfBlocks::Replay(TBlock& block, CEntityReader& reader) {
  block.visiting = true;
  CBlockPairs pairs(m_blockStore, block);
  TPair pair;
  while (!reader.Stopped() && pairs.Next(pair)) reader.Feed(pair);
  reader.Finish();
  reader.FinishPolyline();
  block.visiting = false;
}

long long CDxfBlocks::WeightOf(TBlock& block) {
  if (block.weight >= 0) return block.weight;
  // A block that inserts itself adds nothing here; its insert is refused when it is met.
  if (block.visiting) return 0;
  block.visiting = true;
  long long weight = 0;
  CBlockPairs pairs(m_blockStore, block);
  TPair pair;
  bool insert = false;
  std::string name;
  long long rows = 1, columns = 1;
  const auto addInsert = [&] {
    const auto found = m_blockIndex.find(name);
    // An insert whose name is unknown adds only its own pairs.
    if (!insert || found == m_blockIndex.end()) return;
    // A copy of an empty block counts as one pair, as in Reserve.
    const long long inner = std::max(WeightOf(m_blocks[found->second]), 1LL);
    const long long copies = std::max(rows, 1LL) * std::max(columns, 1LL);
    // If copies × inner would pass the remaining budget, it adds limit + 1 instead, which ends the
    // loop below.
    weight += copies > (m_nMaxPairs + 1 - weight) / inner ? m_nMaxPairs + 1 : copies * inner;
  };
  while (pairs.Next(pair) && weight <= m_nMaxPairs) {
    ++weight;
    if (pair.code == group::kType) {
      addInsert();
      insert = pair.Is("INSERT");
      name.clear();
      rows = columns = 1;
    } else if (insert && pair.code == group::kName) {
      name = Key(Text(pair));
    } else if (insert && (pair.code == group::insert::kColumns || pair.code == group::insert::kRows)) {
      long long value = 1;
      if (pair.GetInteger(value))
        (pair.code == group::insert::kColumns ? columns : rows) = std::min(value, m_nMaxPairs + 1);
    }
  }
  addInsert();
  block.visiting = false;
  // A weight of limit + 1 stands for "over the limit", which Reserve refuses for any copy count.
  block.weight = std::min(weight, m_nMaxPairs + 1);
  return block.weight;
}

}  // namespace dxf
