// The exe's resources as Windows itself reads them, the way Explorer does
// for the file's icon and its Properties dialog: the version details carry
// the project's name, description and version, and the file has an icon.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Windows paths may use forward slashes; Wine shows the Unix root as Z:.
constexpr const char* EXE = "Z:" FLINKOR_EXE;

std::vector<char> VersionInfo() {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(EXE, &ignored);
  std::vector<char> data(size);
  if (size == 0 || !GetFileVersionInfoA(EXE, 0, size, data.data())) {
    data.clear();
  }
  return data;
}

TEST(ExeResources, VersionDetailsNameTheGameAndTheProjectVersion) {
  std::vector<char> info = VersionInfo();
  ASSERT_FALSE(info.empty()) << EXE << " has no version resource (error " << GetLastError() << ")";

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDUL);
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(FLINKOR_VERSION_MINOR, FLINKOR_VERSION_MAJOR));
  EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(0, FLINKOR_VERSION_PATCH));
  EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
  EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

  // The strings are looked up through the translation the file declares,
  // as Explorer does.
  WORD* translation = nullptr;
  ASSERT_TRUE(VerQueryValueA(info.data(), "\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&translation), &length));
  ASSERT_GE(length, 4U);
  char block[64];
  wsprintfA(block, "\\StringFileInfo\\%04x%04x\\", translation[0], translation[1]);

  const struct {
    const char* name;
    const char* value;
  } strings[] = {{"ProductName", "Flinkor"},
                 {"ProductVersion", FLINKOR_VERSION},
                 {"FileVersion", FLINKOR_VERSION},
                 {"FileDescription", FLINKOR_DESCRIPTION},
                 {"OriginalFilename", "flinkor.exe"}};
  for (const auto& expected : strings) {
    char* value = nullptr;
    const std::string path = std::string(block) + expected.name;
    ASSERT_TRUE(VerQueryValueA(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &length))
        << "no " << path;
    EXPECT_STREQ(value, expected.value) << path;
  }
}

// Which images the icon holds is checked on the zip (check-windows-zip).
TEST(ExeResources, TheFileHasOneIconInBothShellSizes) {
  EXPECT_EQ(ExtractIconExA(EXE, -1, nullptr, nullptr, 0), 1U) << "icons in " << EXE;
  HICON large = nullptr;
  HICON small = nullptr;
  ASSERT_EQ(ExtractIconExA(EXE, 0, &large, &small, 1), 2U);
  EXPECT_NE(large, nullptr);
  EXPECT_NE(small, nullptr);
  DestroyIcon(large);
  DestroyIcon(small);
}

}  // namespace
