// The loaders' file layer: paths as text, what a path names, the names in a folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "PrefsTestFolder.h"
#include "engine/prefs/FolderEntries.h"
#include "engine/prefs/PathInfo.h"
#include "engine/prefs/PathText.h"

namespace {

using engine::FolderEntries;
using engine::PathInfo;
using engine::PathText;

TEST(PathText, NormalFormsJoinsAndNames) {
  struct Case {
    const char* path;
    const char* normal;
  };
  // Worked on the text alone, without looking at the disk. A .. cancels the name before it: in
  // a/b/../../.. the first two cancel b and a, and the third has nothing left to cancel, so it
  // stays. At the root it is dropped instead, and a path with nothing left becomes a dot.
  const Case normals[] = {
      {"a/./b/../c/", "a/c"}, {"/x//y/", "/x/y"}, {"/..", "/"},      {"/../a", "/a"}, {"", "."},
      {"a/..", "."},          {"../a/../..", "../.."}, {"./a", "a"}, {"/", "/"},      {"a/b/../../..", ".."},
  };
  for (const Case& c : normals) EXPECT_EQ(PathText::normal(c.path), c.normal) << c.path;

  EXPECT_EQ(PathText::join("data", "fonts"), "data/fonts");
  EXPECT_EQ(PathText::join("data/", "fonts"), "data/fonts");
  // An empty folder adds no slash, which would turn a relative path into an absolute one.
  EXPECT_EQ(PathText::join("", "fonts"), "fonts");
  EXPECT_EQ(PathText::join("/", "fonts"), "/fonts");

  EXPECT_EQ(PathText::extension("shaders/Wisp/Lit.shader"), ".shader");
  // Only the last name counts, so a dot in a folder's name gives no extension, and neither does a
  // leading dot.
  EXPECT_EQ(PathText::extension("a.b/c"), "");
  EXPECT_EQ(PathText::extension(".hidden"), "");
  EXPECT_EQ(PathText::extension("x.tar.gz"), ".gz");
  EXPECT_EQ(PathText::stem("fonts/Big.atlas"), "Big");
  EXPECT_EQ(PathText::stem("fonts/.hidden"), ".hidden");

  // Dots inside a name such as a..b are harmless. a/../../b leaves because one .. cancels a and
  // the next climbs out; absolute paths count as leaving too.
  for (const char* inside : {"Wisp/Lit", "a..b/c", "./x"}) EXPECT_FALSE(PathText::leavesFolder(inside)) << inside;
  for (const char* outside : {"/etc/passwd", "../x", "a/../../b", ".."}) EXPECT_TRUE(PathText::leavesFolder(outside)) << outside;
}

TEST(PathText, TellsWhatIsThereAndListsFoldersWithoutEnteringLinkedOnes) {
  prefs_test::TestFolder folder;
  const std::string root = folder.path();
  // Returns 0 or an errno value, and creates the missing folders in between.
  ASSERT_EQ(PathText::makeFolders(root + "/b/deep/er"), 0);
  ASSERT_EQ(PathText::makeFolders(root + "/b/deep/er"), 0) << "made already is fine";
  prefs_test::writeText(root + "/a.txt", "12345");
  prefs_test::writeText(root + "/b/deep/er/z.shader", "{}");
  // Three links for the checks below: to a folder, to a file, and to nothing.
  ASSERT_EQ(::symlink((root + "/b").c_str(), (root + "/linked-folder").c_str()), 0);
  ASSERT_EQ(::symlink((root + "/a.txt").c_str(), (root + "/linked-file").c_str()), 0);
  ASSERT_EQ(::symlink((root + "/nowhere").c_str(), (root + "/dangling").c_str()), 0);

  const PathInfo file = PathInfo::of(root + "/a.txt");
  EXPECT_TRUE(file.isFile());
  EXPECT_EQ(file.size, 5u);
  EXPECT_TRUE(PathInfo::of(root + "/b").isFolder());
  // of() looks at the target of a link, ofLink() at the link itself.
  EXPECT_TRUE(PathInfo::of(root + "/linked-file").isFile());
  EXPECT_TRUE(PathInfo::ofLink(root + "/linked-file").link);
  EXPECT_FALSE(PathInfo::ofLink(root + "/a.txt").link);
  const PathInfo missing = PathInfo::of(root + "/none");
  EXPECT_FALSE(missing.exists());
  EXPECT_EQ(missing.error, ENOENT);
  EXPECT_EQ(missing.why(), "No such file or directory");

  std::vector<std::string> names;
  ASSERT_TRUE(FolderEntries::list(root, names));
  // Plain names in sorted order, with the dangling link among them, as listing does not ask what a
  // name leads to.
  EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "b", "dangling", "linked-file", "linked-folder"}));
  EXPECT_FALSE(FolderEntries::list(root + "/a.txt", names));
  // A failed listing empties the vector, which still held the five names from before.
  EXPECT_TRUE(names.empty());
  // The file under b appears once, not again through linked-folder, which also means that a link
  // back to a parent cannot cause an endless walk. A link to a file is listed; a dangling one is
  // not.
  EXPECT_EQ(FolderEntries::filesBelow(root), (std::vector<std::string>{"a.txt", "b/deep/er/z.shader", "linked-file"}));
  EXPECT_TRUE(FolderEntries::filesBelow(root + "/none").empty());

  // The root is resolved on the right-hand side as well, since the temporary folder may itself be
  // reached through a link.
  EXPECT_EQ(PathText::canonical(root + "/linked-folder/deep/../deep/er/z.shader"),
            PathText::canonical(root) + "/b/deep/er/z.shader");
  EXPECT_EQ(PathText::canonical(root + "/none/../x"), PathText::normal(root + "/x")) << "missing: the normal form";

  // A file in the way gives ENOTDIR, whether in the middle of the path or at its end, unlike a
  // folder that already exists, which counts as success.
  EXPECT_EQ(PathText::makeFolders(root + "/a.txt/sub"), ENOTDIR);
  EXPECT_EQ(PathText::makeFolders(root + "/a.txt"), ENOTDIR);
}

}  // namespace
