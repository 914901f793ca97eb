// A plug-in for the loader's tests, built twice (libtestpluga.so and libtestplugb.so) with a
// different TEST_PLUGIN_TAG. Each format GUID selects one behaviour; the imported point is named
// after the library, so that a test can tell which library's entry ran. With two codes, a second
// point without a height comes in, and each point carries a code of its own ("alpha" and "beta").
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "IECodeValues.h"
#include "IEData.h"
#include "IEDataset.h"
#include "IEDesignPoint.h"
#include "IEExporterImpl.h"
#include "IEFormat.h"
#include "IEImporterImpl.h"
#include "TestPluginGuids.h"

#define TEST_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

enum Behaviour {
  OK,
  NULL_OBJECT,
  CANNOT_OPEN,
  STORED_ERROR,
  STOPS_ITSELF,
  SLOW,
  STOPS_PAST_FIRST,
  TWO_CODES,
  HANGS,
  UNKNOWN
};

// A job that does not return in time: it ignores the stop flag for half a minute.
void Hang() { std::this_thread::sleep_for(std::chrono::seconds(30)); }

Behaviour Lookup(const CIEFormat* format) {
  if (!format) return UNKNOWN;
  const auto& guids = TEST_PLUGIN_TAG == 'A' ? test_plugins::kGuidsA : test_plugins::kGuidsB;
  for (int i = 0; i < static_cast<int>(UNKNOWN); ++i)
    if (guids[i] && format->IsIdEqual(reinterpret_cast<const unsigned short*>(guids[i]))) return Behaviour(i);
  return UNKNOWN;
}

class TestImporter : public CImporterImpl {
 public:
  TestImporter(CIEData* data, const CQelString& fileName, const CIEFormat* format, Behaviour behaviour)
      : CImporterImpl(data, fileName, format), m_behaviour(behaviour) {}
  EIEResult Import() const override {
    // A dataset notes the codes of an object when it takes the object: codes go on first.
    CIEDesignPoint* point = NewPoint(CQelString(TEST_PLUGIN_TAG == 'A' ? u"from A" : u"from B"));
    if (m_behaviour == TWO_CODES) point->AddCode(new CIECodeValues(AddCodeDescription(u"alpha")));
    m_pData->GetCurDataset()->Add(point);
    if (m_behaviour == TWO_CODES) {
      CIEDesignPoint* second = NewPoint(CQelString(u"second"));
      CIEStation station = second->GetStation();
      station.SetHeightUndefined();
      second->SetStation(station);
      second->AddCode(new CIECodeValues(AddCodeDescription(u"beta")));
      m_pData->GetCurDataset()->Add(second);
    }
    // Slow: four seconds, unless a stop ends it early with what was read, as importers do. A file
    // beside the input tells a test that the import has begun.
    if (m_behaviour == SLOW || m_behaviour == HANGS) {
      CQelStringA path(static_cast<const unsigned short*>(m_strFileName), m_strFileName.GetLength());
      if (FILE* started = std::fopen((std::string(path) + ".started").c_str(), "wb")) std::fclose(started);
    }
    for (int i = 0; m_behaviour == SLOW && i < 200 && !CIEData::m_bStopProcess.load(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (m_behaviour == HANGS) Hang();
    return IE_RESULT_OK;
  }
  // The core deletes the importer, so it comes from the shared allocator.
  QEL_DECLARE_SHARED_ALLOCATION()

 private:
  CIEDesignPoint* NewPoint(const CQelString& name) const {
    CIEDesignPoint* point = new CIEDesignPoint;
    point->SetName(name);
    point->SetCoords(1.0, 2.0, 3.0, 0.0);
    return point;
  }
  CIECodeDescription* AddCodeDescription(const char16_t* name) const {
    CIECodeDescription* desc = new CIECodeDescription(CQelString(name));
    m_pData->AddCodeToIEDataDictionary(desc);
    return desc;
  }

  Behaviour m_behaviour;
};

// Writes a small file per step after opening it; behaviour decides how it ends.
class TestExporter : public CExporterImpl {
 public:
  TestExporter(CIEData* data, const CQelString& fileName, const CIEFormat* format, Behaviour behaviour)
      : CExporterImpl(data, fileName, format), m_behaviour(behaviour) {}
  ~TestExporter() override {
    if (m_file) std::fclose(m_file);
  }
  int GetNumberOfSteps() override { return m_behaviour == SLOW ? 201 : 4; }
  bool SingleStep() override {
    if (m_nCurrentStep < 0) {
      if (m_behaviour == CANNOT_OPEN) return false;
      CQelStringA path(static_cast<const unsigned short*>(m_strFileName), m_strFileName.GetLength());
      m_file = std::fopen(path, "wb");
      if (!m_file) return false;
      m_pData->AddFileNameToExported(m_strFileName);
      m_nCurrentStep = 0;
      return true;
    }
    ++m_nCurrentStep;
    std::fprintf(m_file, "step %d\n", m_nCurrentStep);
    if (m_behaviour == STORED_ERROR) m_eResult = IE_RESULT_BAD_FILE;
    if (m_behaviour == STOPS_ITSELF ||
        (m_behaviour == STOPS_PAST_FIRST && m_pData->GetCurDataset() != m_pData->GetDatasetAt(0)))
      CIEData::m_bStopProcess = true;
    if (m_behaviour == SLOW) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (m_behaviour == HANGS) {
      std::fflush(m_file);
      Hang();
    }
    return m_nCurrentStep < GetNumberOfSteps() - 1;
  }

 private:
  Behaviour m_behaviour;
  FILE* m_file = nullptr;
};

}  // namespace

TEST_PLUGIN_EXPORT CImporterImpl* MakeImporter(CIEData* data, const CQelString& fileName,
                                               const CIEFormat* format) {
  Behaviour b = Lookup(format);
  if (b == UNKNOWN || b == NULL_OBJECT) return nullptr;
  return new TestImporter(data, fileName, format, b);
}

TEST_PLUGIN_EXPORT CExporterImpl* MakeExporter(CIEData* data, const CQelString& fileName,
                                               const CIEFormat* format) {
  Behaviour b = Lookup(format);
  if (b == UNKNOWN || b == NULL_OBJECT) return nullptr;
  return new TestExporter(data, fileName, format, b);
}
