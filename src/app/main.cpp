// parsedemo: sets up the parser from the start-up file on the data search
// path, then parses an input file line by line, one sentence per line, and
// prints each result; with -d, lines beginning with '~' are commands.
// With -conllu every sentence is printed as CoNLL-U instead (numbered by
// its input line), and nothing else is written before a line's output.
// With -j N the lines are parsed by N worker processes; the output is the
// same as with one.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "app/conllu_writer.h"
#include "app/line_reader.h"
#include "app/progress.h"
#include "app/worker_pool.h"
#include "lorvan.h"

namespace lorvan {
namespace {

// Front-end settings.  Only PRINT_TRIPLES and HAS_COMMANDS change what the
// program does; the others are kept for the options that set them.
int INTERACTIVE = 1;
int PRINT_ROOT = 0;
int PRINT_RELATION = 0;
int PRINT_FEATURE = 0;
int PRINT_TRIPLES = 0;
int HAS_COMMANDS = 0;
int PRINT_CONLLU = 0;

constexpr int kMaxWorkers = 256;

const char kUsage[] =
    "Usage: parsedemo [OPTION]...\n"
    "Parses the input one sentence per line and prints a dependency listing for each.\n"
    "\n"
    "  -p PATHS      data search path, folders separated by ':' (default: $LORVANPATH)\n"
    "  -file FILE    input file, one sentence per line; '-' is standard input (default: temp.txt)\n"
    "  -t            print dependency triples instead of the listing\n"
    "  -conllu       print every sentence as CoNLL-U instead of the listing\n"
    "  -d            input lines beginning with '~' are commands\n"
    "  -f 'NAMES'    show these attributes of every word (names separated by blanks)\n"
    "  -e TEXT       word column of a node without a word (default: ())\n"
    "  -j N          parse with N worker processes; the output stays in input order\n"
    "  -i, -r, -l    accepted; they change nothing\n"
    "  -h, --help    print this help and exit\n"
    "  --version     print the version and exit\n"
    "\n"
    "Other arguments are ignored.  The start-up file lorvan.lsp, and every file it\n"
    "loads, is looked up as named (from the working folder) and then in each folder\n"
    "of the search path in turn; parsedemo stops with status 1 when it is not found.\n"
    "\n"
    "Example:\n"
    "  parsedemo -p data -file sentences.txt\n"
    "  echo 'The dog barked.' | parsedemo -p data -conllu -file -\n";

struct Options {
  const char* search_path = std::getenv("LORVANPATH");
  const char* input_file = "temp.txt";
  const char* features = nullptr;
  const char* jobs = nullptr;
  bool help = false;
  bool version = false;
};

// Options are compared exactly; anything else is ignored.  An option that
// takes a value and comes last has none and is ignored.
Options parse_options(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    auto takes_value = [&](const char*& target) {
      if (value != nullptr) {
        target = value;
        ++i;
      }
      return value != nullptr;
    };
    if (std::strcmp(arg, "-i") == 0) {
      INTERACTIVE = 0;
    } else if (std::strcmp(arg, "-r") == 0) {
      PRINT_ROOT = 1;
    } else if (std::strcmp(arg, "-d") == 0) {
      HAS_COMMANDS = 1;
    } else if (std::strcmp(arg, "-t") == 0) {
      PRINT_TRIPLES = 1;
    } else if (std::strcmp(arg, "-conllu") == 0) {
      PRINT_CONLLU = 1;
    } else if (std::strcmp(arg, "-l") == 0) {
      PRINT_RELATION = 1;
    } else if (std::strcmp(arg, "-f") == 0) {
      if (takes_value(options.features)) PRINT_FEATURE = 1;
    } else if (std::strcmp(arg, "-p") == 0) {
      takes_value(options.search_path);
    } else if (std::strcmp(arg, "-e") == 0) {
      takes_value(empty_cat_str);
    } else if (std::strcmp(arg, "-file") == 0) {
      takes_value(options.input_file);
    } else if (std::strcmp(arg, "-j") == 0) {
      takes_value(options.jobs);
    } else if (std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0) {
      options.help = true;
    } else if (std::strcmp(arg, "--version") == 0) {
      options.version = true;
    }
  }
  return options;
}

// The number of workers asked for with -j: a bad value is reported and one
// process does the work.  Command lines may change the parser between
// sentences, so with -d the lines are always taken in one process.
int worker_count(const char* jobs) {
  if (jobs == nullptr) return 1;
  char* end = nullptr;
  errno = 0;
  const long n = std::strtol(jobs, &end, 10);
  if (errno != 0 || end == jobs || *end != '\0' || n < 1 || n > kMaxWorkers) {
    std::cerr << "parsedemo: -j takes a number of workers from 1 to " << kMaxWorkers << ", not '" << jobs
              << "'; parsing in one process\n";
    return 1;
  }
  if (n > 1 && HAS_COMMANDS != 0) {
    std::cerr << "parsedemo: with -d the lines are parsed in one process (commands may change the parser)\n";
    return 1;
  }
  return static_cast<int>(n);
}

// What one input line gives: a command's output, or the line's sentence.
struct LineHandler {
  ParseTree tree;
  ConlluWriter conllu;

  void handle(const std::string& line, long line_number);
};

void LineHandler::handle(const std::string& line, long line_number) {
  if (PRINT_CONLLU == 0) std::cout << HAS_COMMANDS;
  if (HAS_COMMANDS != 0 && !line.empty() && line[0] == '~') {
    interpret_command_line(line.c_str() + 1);
    return;
  }
  if (PRINT_CONLLU != 0) {
    conllu.write(line, line_number, std::cout);
    return;
  }
  tree.reset();
  parse(line.c_str(), tree);
  if (PRINT_TRIPLES != 0) {
    print_triples(tree.root());
  } else {
    print_dependency_tree(tree.root());
  }
  std::cout << '\n';
}

// Output is flushed after every sentence when someone may be watching it:
// on a terminal or a pipe.  Into a file it is written in blocks.
bool output_is_watched() {
  struct stat st {};
  return isatty(STDOUT_FILENO) != 0 || (fstat(STDOUT_FILENO, &st) == 0 && S_ISFIFO(st.st_mode));
}

void parse_in_this_process(LineReader& input, LineHandler& handler, bool flush_each, Progress& progress) {
  std::string line;
  while (input.next(line)) {
    handler.handle(line, input.line_number());
    if (flush_each) std::cout.flush();
    progress.add(1, count_words(line), line.size() + 1);
  }
}

int run(int argc, char** argv) {
  Options options = parse_options(argc, argv);
  if (options.help) {
    std::cout << kUsage;
    return 0;
  }
  if (options.version) {
    std::cout << "parsedemo (lorvan) " << LORVAN_VERSION << '\n';
    return 0;
  }
  if (options.search_path == nullptr) {
    std::cerr << "The search path for data files are not defined.\n "
              << "You must use '-p PATHS' option or define the environment\n"
              << "variable LORVANPATH\n";
    return 1;
  }
  if (!initialize_lorvan(options.search_path)) {
    std::cerr << "parsedemo: no lorvan.lsp in the working folder or on the search path '" << options.search_path
              << "'; name the data folder with -p or LORVANPATH\n";
    return 1;
  }
  if (options.features != nullptr) {
    std::string features(options.features);
    extract_features(features.data());
  }
  const int workers = worker_count(options.jobs);
  LineHandler handler;
  errno = 0;
  LineReader input(options.input_file);
  if (!input.ok()) {
    std::cerr << "parsedemo: cannot open the input file '" << options.input_file << "'";
    if (errno != 0) std::cerr << ": " << std::strerror(errno);
    std::cerr << '\n';
    return -1;
  }
  const bool flush_each = output_is_watched();
  Progress progress(std::cerr, isatty(STDERR_FILENO) != 0, input.size());
  bool ok = true;
  if (workers > 1) {
    auto handle = [&handler](const std::string& line, long number) { handler.handle(line, number); };
    ok = parse_with_workers(workers, input, handle, std::cout, flush_each, progress);
  } else {
    parse_in_this_process(input, handler, flush_each, progress);
  }
  progress.finish();
  std::cout.flush();
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace lorvan

int main(int argc, char** argv) { return lorvan::run(argc, argv); }
