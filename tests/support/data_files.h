// Where the tests find their data: the checked-in fixtures under
// tests/data/ and the repository around them, and reading a whole file.
// $LORVAN_TEST_DATA (set by ctest to <root>/tests/data) wins; without it the
// paths are found from this source file's place in the repository.
#ifndef LORVAN_TESTS_SUPPORT_DATA_FILES_H_
#define LORVAN_TESTS_SUPPORT_DATA_FILES_H_

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace lorvan::testsupport {

// The repository's root folder.
std::filesystem::path repo_root();

// The fixture folder tests/data/<folder> (tests/data itself for "").
std::string test_data(const std::string& folder);

// The whole content of a file, "" when it cannot be read.
std::string read_file(const std::filesystem::path& path);

// The development file of the treebank: shared/ud-english-ewt/en_ewt-ud-dev.conllu
// in the folder "shared" beside the repository or beside a folder that
// holds it; an empty path when there is none.
std::filesystem::path development_file();

// The texts (the "# text = " comments) of the first `count` sentences of a
// CoNLL-U file; fewer when the file has fewer.
std::vector<std::string> sentence_texts(const std::filesystem::path& conllu, std::size_t count);

}  // namespace lorvan::testsupport

#endif  // LORVAN_TESTS_SUPPORT_DATA_FILES_H_
