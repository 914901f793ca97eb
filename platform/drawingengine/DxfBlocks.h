// CDxfBlocks: the block definitions of a drawing. The pairs of every block body are kept as they
// are read, in one buffer of the engine's memory; an insert finds its block by name and replays
// them through an entity reader, within the drawing's limit on replayed pairs.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "DxfGeometry.h"
#include "DxfReader.h"
#include "EngineBuffer.h"

namespace dxf {

class CEntityReader;

// The engine's limits against drawings that would never end.
constexpr int kMaxBlockDepth = 32;
// Group pairs that the block references of one drawing may replay in all, and the points, vertices
// and triangle corners they may deliver: a small file must not fill the memory.
struct TLimits {
  long long expandedPairs = 4000000;
  long long expandedValues = 4000000;
};

// A block definition: its name as a key, its base point, and where its body's pairs lie in the
// store.
struct TBlock {
  std::string name;
  TPoint base;
  size_t offset = 0;
  size_t size = 0;
  long long weight = -1;  // pairs replayed by one insert, nested blocks included; -1 not yet known
  bool visiting = false;  // being replayed or weighed: an insert of it inside itself is refused
};

class CDxfBlocks {
 public:
  CDxfBlocks(IIEDrawingImportCallback* callback, const TLimits& limits);
  CDxfBlocks(const CDxfBlocks&) = delete;
  CDxfBlocks& operator=(const CDxfBlocks&) = delete;
  ~CDxfBlocks() = default;

  // A pair of the blocks section; false when the memory for the block bodies runs out.
  bool Read(const TPair& pair);
  // The last pair read belongs to the body of a block.
  bool InBody() const { return m_eBlockState == BLOCK_BODY; }
  // The block of that key; null when none is defined.
  TBlock* Find(const std::string& key);
  // Counts the pairs that rows times columns copies of the block replay against the drawing's
  // limit; false, counting nothing, when they would pass it.
  bool Reserve(TBlock& block, long long rows, long long columns);
  // Feeds the block's pairs to the reader until they end or the import stops, and finishes the
  // reader; meanwhile the block is marked as being replayed.
  void Replay(TBlock& block, CEntityReader& reader);

 private:
  // Walks the pairs of a stored block.
  class CBlockPairs {
   public:
    CBlockPairs(const CEngineBuffer<char>& store, const TBlock& block);
    bool Next(TPair& pair);

   private:
    const char* m_pNext;
    const char* m_pEnd;
  };

  void CloseBlock();
  bool StorePair(const TPair& pair);
  long long WeightOf(TBlock& block);

  enum EBlockState { BETWEEN_BLOCKS, BLOCK_HEADER, BLOCK_BODY, BLOCK_END };
  EBlockState m_eBlockState = BETWEEN_BLOCKS;
  TBlock m_block;
  CEngineBuffer<char> m_blockStore;
  std::vector<TBlock> m_blocks;
  std::unordered_map<std::string, size_t> m_blockIndex;
  long long m_nMaxPairs;
  long long m_nExpandedPairs = 0;
};

}  // namespace dxf
