// Writes asset packages from folders of loose files.
#include "tools/tvpack/PackageWriter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "tvlib/core/PackageFormat.h"

namespace fs = std::filesystem;

namespace {

// Little-endian: 0x01020304 appends 04 03 02 01.
void AppendU32(std::string* out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out->push_back(static_cast<char>(value >> shift));
}

}  // namespace

// Reports only the first problem found; `sizes` needs an entry for each name.
std::string CheckPackageLimits(const std::vector<std::string>& names,
                               const std::vector<uint64_t>& sizes) {
  // The running total is the package's final size: header, then each entry's fixed fields, name
  // and data.
  uint64_t total = kPackageHeaderSize;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    if (name.empty() || name.size() > kPackageMaxNameLength)
      return "the name \"" + name + "\" has " + std::to_string(name.size()) +
             " bytes; a package name has 1 to " + std::to_string(kPackageMaxNameLength);
    if (name.find('\0') != std::string::npos) return "a name holds a NUL byte";
    total += kPackageEntryFixedSize + name.size() + sizes[i];
    if (total > kPackageMaxSize)
      return "the package would exceed " + std::to_string(kPackageMaxSize) +
             " bytes, the largest the format can address";
  }
  return {};
}

// Taken by value, so sorting leaves the caller's vector as it was.
bool BuildPackage(std::vector<TPackMember> members, std::string* package, std::string* error) {
  std::sort(members.begin(), members.end(),
            [](const TPackMember& a, const TPackMember& b) { return a.name < b.name; });
  std::vector<std::string> names;
  std::vector<uint64_t> sizes;
  for (size_t i = 0; i < members.size(); ++i) {
    // Sorting puts equal names side by side, so comparing neighbours finds every repeat.
    if (i > 0 && members[i].name == members[i - 1].name) {
      *error = "the name \"" + members[i].name + "\" occurs twice";
      return false;
    }
    names.push_back(members[i].name);
    sizes.push_back(members[i].data.size());
  }
  *error = CheckPackageLimits(names, sizes);
  if (!error->empty()) return false;

  std::string out(kPackageMagic, 4);
  AppendU32(&out, static_cast<uint32_t>(members.size()));
  // Data begins after the whole table, so this pass sums every entry's fixed fields and name:
  // names "a" and "bc" put the first data at kPackageHeaderSize + 2 * kPackageEntryFixedSize + 3.
  uint64_t offset = kPackageHeaderSize;
  for (const TPackMember& member : members) offset += kPackageEntryFixedSize + member.name.size();
  for (const TPackMember& member : members) {
    // The one-byte name length and the 32-bit offset and size rely on CheckPackageLimits having
    // bounded both.
    out.push_back(static_cast<char>(member.name.size()));
    out += member.name;
    AppendU32(&out, static_cast<uint32_t>(offset));
    AppendU32(&out, static_cast<uint32_t>(member.data.size()));
    offset += member.data.size();
  }
  // Data goes in table order, matching the offsets written above.
  for (const TPackMember& member : members) out += member.data;
  *package = std::move(out);
  return true;
}

bool CollectFolder(const std::string& folder, std::vector<TPackMember>* members,
                   std::string* error) {
  std::error_code failure;
  // Directory symlinks are followed, so a linked folder's files are packed under the link's path.
  fs::recursive_directory_iterator walk(folder, fs::directory_options::follow_directory_symlink,
                                        failure);
  for (; !failure && walk != fs::recursive_directory_iterator(); walk.increment(failure)) {
    if (!walk->is_regular_file()) continue;
    std::ifstream in(walk->path(), std::ios::binary);
    if (!in) {
      *error = "cannot read " + walk->path().string();
      return false;
    }
    // Names use "/" separators on every platform; on an error, files already read stay in
    // `members`.
    members->push_back({fs::relative(walk->path(), folder).generic_string(),
                        {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}});
  }
  if (failure) {
    *error = "cannot list " + folder + ": " + failure.message();
    return false;
  }
  return true;
}

bool CollectFolders(const std::vector<std::string>& folders, std::vector<TPackMember>* members,
                    std::string* error) {
  std::map<std::string, std::string> byName;
  for (const std::string& folder : folders) {
    std::vector<TPackMember> found;
    if (!CollectFolder(folder, &found, error)) return false;
    // The map lets a later folder's file replace an earlier one and yields unique names in sorted
    // order.
    for (TPackMember& member : found) byName[member.name] = std::move(member.data);
  }
  // Appends; `members` is not cleared first.
  for (auto& [name, data] : byName) members->push_back({name, std::move(data)});
  return true;
}
