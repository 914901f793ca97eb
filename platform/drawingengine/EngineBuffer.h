// CEngineBuffer: a growable array of plain values whose memory comes from the import callback, so
// that the job's memory watch sees the engine's large buffers (block definitions, vertex lists).
#pragma once

#include <drawing/IIEDrawingImportCallback.h>

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace dxf {

template <class T>
class CEngineBuffer {
  static_assert(std::is_trivially_copyable<T>::value, "engine buffers hold plain values");

 public:
  explicit CEngineBuffer(IIEDrawingImportCallback* callback) : m_pCallback(callback) {}
  CEngineBuffer(const CEngineBuffer&) = delete;
  CEngineBuffer& operator=(const CEngineBuffer&) = delete;
  ~CEngineBuffer() {
    if (m_pData) m_pCallback->Free(m_pData);
  }

  IIEDrawingImportCallback* Callback() const { return m_pCallback; }
  size_t Size() const { return m_nSize; }
  bool Empty() const { return m_nSize == 0; }
  const T* Data() const { return m_pData; }
  T* Data() { return m_pData; }
  T& operator[](size_t i) { return m_pData[i]; }
  const T& operator[](size_t i) const { return m_pData[i]; }
  T& Back() { return m_pData[m_nSize - 1]; }
  void Clear() { m_nSize = 0; }
  void PopBack() {
    if (m_nSize > 0) --m_nSize;
  }

  // False when the callback has no memory left; the buffer is then unchanged.
  bool Push(const T& value) {
    if (m_nSize == m_nCapacity && !Grow(m_nSize + 1)) return false;
    m_pData[m_nSize++] = value;
    return true;
  }
  bool Append(const T* values, size_t count) {
    if (count > m_nCapacity - m_nSize && !Grow(m_nSize + count)) return false;
    std::memcpy(m_pData + m_nSize, values, count * sizeof(T));
    m_nSize += count;
    return true;
  }

 private:
  bool Grow(size_t needed) {
    if (needed > static_cast<size_t>(-1) / sizeof(T) / 2) return false;
    size_t capacity = m_nCapacity < 16 ? 16 : m_nCapacity * 2;
    if (capacity < needed) capacity = needed;
    void* moved = m_pData ? m_pCallback->Reallocate(m_pData, capacity * sizeof(T))
                          : m_pCallback->Allocate(capacity * sizeof(T));
    if (!moved) return false;
    m_pData = static_cast<T*>(moved);
    m_nCapacity = capacity;
    return true;
  }

  IIEDrawingImportCallback* m_pCallback;
  T* m_pData = nullptr;
  size_t m_nSize = 0;
  size_t m_nCapacity = 0;
};

}  // namespace dxf
