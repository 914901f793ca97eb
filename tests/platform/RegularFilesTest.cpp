// Every reader of the platform opens regular files only, and at once: a FIFO without a writer
// (named like a side file or a photo) would otherwise block the open, or every read, for good.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "FileFuncs.h"
#include "TextFile.h"
#include "WinFile.h"
#include "XmlParser.h"
#include "support/TestSupport.h"

TEST(RegularFiles, FifosAndFoldersAreRefusedWithoutWaiting) {
  TempDir tmp;
  ASSERT_EQ(0, mkfifo(tmp.Path("fifo").c_str(), 0600));
  tmp.MakeFolder("folder");
  for (const char* name : {"fifo", "folder"}) {
    SCOPED_TRACE(name);
    const CQelString path = tmp.WPath(name);
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(path, CFile::modeRead, &error));
    EXPECT_NE(CFileException::none, error.m_cause);
    CTextFile text;
    EXPECT_FALSE(text.OpenRead(path));
    CXmlParser parser;
    EXPECT_EQ(CXmlParserBase::XML_INIT_CANNOT_OPEN, CXmlParserBase::DoInitialize(path, parser));
    EXPECT_FALSE(FileFuncsEx::CopyFromTo(path, tmp.WPath("copy")));
    EXPECT_FALSE(tmp.Exists("copy"));
  }
}
