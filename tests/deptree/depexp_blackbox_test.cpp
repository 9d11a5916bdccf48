// Black-box tests of the dependency expressions, evaluation and conversion
// through parsedemo's command lines: everything is registered at start-up
// with its help text, and evaluate and tree2deps work on files of the data
// folder and survive bad ones.  Every input line prints parsedemo's
// command flag "1" before its own output, and the end of the input one
// more "1".
#include <gtest/gtest.h>

#include <string>

#include "support/run_parsedemo.h"

namespace lorvan::testsupport {
namespace {

// A help entry with no text prints the name followed by "No documentation provided". The entry may
// follow the "1" flag of its input line, or a newline, and either form counts.
bool lists_undocumented(const std::string& out, const std::string& name) {
  const std::string entry = name + "\nNo documentation provided\n";
  return out.find("1" + entry) != std::string::npos || out.find("\n" + entry) != std::string::npos;
}

// The list holds the name of each registered expression kind.
TEST(DepExpBlackBox, EveryKindIsRegisteredWithoutHelpOfItsOwn) {
  const char* kinds[] = {"deps",
                         "rel",
                         "cat",
                         "node2root",
                         "node2word",
                         "node2label",
                         "node2minp",
                         "node2maxp",
                         "node2attvec",
                         "node2antecedent",
                         "node2ante",
                         "depnode-low",
                         "depnode-high",
                         "depnode-pos",
                         "dist-to-parent",
                         "word-before",
                         "word-after",
                         "spaces-before",
                         "get-child",
                         "get-parent",
                         "get-antecedent",
                         "find-first-node",
                         "before-parent",
                         "dep-name",
                         "r-dep-name",
                         "expand-node",
                         "reattach-node",
                         "compatible-modifier",
                         "word-rule",
                         "get-chunk",
                         "node-features",
                         "count-dep-pairs",
                         "set-prop",
                         "del-prop",
                         "get-prop",
                         "add-to-dep-prop-list",
                         "add-rel-to-deps",
                         "str2deps",
                         "read-and-modify-deps",
                         "for-all-dep-words",
                         "for-all-dep-word-pairs",
                         "concat-depwords",
                         "invert-dep",
                         "print-dep-tree",
                         "print-deps",
                         "save-deps",
                         "print-sub-deps",
                         "print-context",
                         "print-words",
                         "get-words",
                         "print-rel",
                         "print-leaf",
                         "set-rel",
                         "set-root",
                         "set-cat",
                         "set-depnode-low",
                         "set-depnode-high",
                         "pre-head",
                         "minimal-across",
                         "print-attachment-points",
                         "leaf-str"};
  // One objects query is built per kind under LExp, and one for DepTreeValue under ValType, so a
  // single run checks them all.
  std::string input;
  for (const char* k : kinds) input += std::string("~(objects ") + k + " LExp)\n";
  input += "~(objects DepTreeValue ValType)\n";
  // The first argument to run_parsedemo is empty here: no start-up text.
  RunResult r = run_parsedemo("", input);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // The kind is streamed into the failure message so a failing check names it.
  for (const char* k : kinds) EXPECT_TRUE(lists_undocumented(r.out, k)) << k;
  EXPECT_TRUE(lists_undocumented(r.out, "DepTreeValue"));
}

// Each help query prints the flag "1", the name, the help text and a blank line. tree2deps's help
// is only its own call form.
TEST(DepExpBlackBox, CommandsAreRegisteredWithTheirHelp) {
  RunResult r = run_parsedemo("",
                              "~(help tree2deps)\n~(help print-governor)\n~(help use-alias)\n"
                              "~(help print-deptree-weight)\n~(help evaluate)\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "1tree2deps\n(tree2deps)\n\n"
            "1print-governor\n(print-governor 0|1) set the PRINT_GOV flag\n\n"
            "1use-alias\n(use-alias 0|1) set the USE_ALIAS flag\n\n"
            "1print-deptree-weight\n(print-deptree-weight 0|1) set the PRINT_DEPTREE_WEIGHT "
            "flag\n\n"
            "1evaluate\n(evaluate <key-deps> <answer-deps> <reversible-cond> <key-cond> "
            "<answer-cond>) compares the dependency trees in <key-deps> and <answer-deps> and "
            "print out the differences and evaluation scores.\n\n"
            "1\n");
  EXPECT_EQ(r.err, "");
}

// The first run converts trees.mrg using the head rules given, with governor roots and weights
// switched off, so its output can serve directly as the key. The second run reads that key and the
// answer as files. In sentence one, three dependencies exist besides the root and one differs (the
// full stop). That gives 2/3 = 66.6667 recall and precision and e/w = 1/4 = 25. Sentence two
// matches: 2 of 2. The totals are 4/5 = 80 and e/w = 1/7 = 14.2857.
TEST(DepExpBlackBox, ConvertsTreesAndEvaluatesTheAnswersAgainstThem) {
  // The trees become the key; the answer attaches the full stop to the
  // subject instead of the verb.
  const std::string trees =
      "( (S (NP-SBJ (DT The) (NN dog)) (VP (VBD barked)) (. .)) )\n"
      "( (S (NP-SBJ (PRP It)) (VP (VBD (-NONE- *?*)) (ADJP (JJ fine))) (. .)) )\n";
  const std::string answer =
      "(1 (The ~ DT 2) 2 (dog ~ NN 3) 3 (barked ~ VBD *) 4 (. ~ . 2))\n"
      "(1 (It ~ PRP 2) 2 (fine ~ JJ *) 3 (. ~ . 2))\n";
  // The output is the key as it stands: parsedemo's flags are atoms and
  // the ";;N" lines comments, which evaluation passes over.
  RunResult r =
      run_parsedemo("(print-governor 0)(print-deptree-weight 0)\n",
                    "~(tree2deps :file trees.mrg ((S (VP)) (NP (NN)) (VP (VB)) (ADJP (JJ))) ())\n",
                    {"-d"}, {{"trees.mrg", trees}});
  // Conversion must succeed quietly before its output is trusted as the key.
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const std::string key = r.out;
  RunResult e = run_parsedemo("", "~(evaluate key.deps answer.deps)\n", {"-d"},
                              {{"key.deps", key}, {"answer.deps", answer}});
  EXPECT_EQ(e.status, 0);
  EXPECT_EQ(e.err, "");
  EXPECT_NE(e.out.find(";; w=4 e=1 m=0 s=0 kc=3 ac=3 r=66.6667 p=66.6667 e/w=25\n"),
            std::string::npos)
      << key << e.out;
  EXPECT_NE(e.out.find(";; w=3 e=0 m=0 s=0 kc=2 ac=2 r=100 p=100 e/w=0\n"), std::string::npos)
      << e.out;
  EXPECT_NE(e.out.find(";;;; w=7 e=1 m=0 s=0 kc=5 ac=5 r=80 p=80 e/w=14.2857\n"), std::string::npos)
      << e.out;
}

// One run feeds a missing file, a key with an unfound governor and stray brackets, conditions
// naming an unknown kind, and a tree file with stray closing brackets, an unclosed tree and bytes
// that are not text. Exit status 0 and the echo's output show the program went on after every one.
TEST(DepExpBlackBox, BadFilesAreReportedAndTheProgramGoesOn) {
  RunResult r =
      run_parsedemo("",
                    "~(evaluate key.deps missing.deps)\n"
                    "~(evaluate key.deps key.deps (nil) (no-such-kind) x)\n"
                    "~(tree2deps :file trees.mrg)\n"
                    "~(echo still here)\n",
                    {"-d"},
                    {{"key.deps", "((a ~ X *) (b ~ X < nowhere)) ) (((\n"},
                     {"trees.mrg", ")) ( (S (NP (NN x)) \n( (S (VP (VB y))))\n(\xff\x01"}});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("still here"), std::string::npos);
  // Each bad input must leave its own message on the error stream.
  EXPECT_NE(r.err.find("The file missing.deps cannot be opened"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("LExp::get_exp:  unknown type: 'no-such-kind'"), std::string::npos);
  EXPECT_NE(r.err.find("is not found, specified as: < nowhere"), std::string::npos);
  EXPECT_NE(r.err.find("trees.mrg: tree 1 lacks 2 closing brackets"), std::string::npos) << r.err;
  // A ";;2" line shows that output went on to a second item despite the broken first one.
  EXPECT_NE(r.out.find(";;2\n"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace lorvan::testsupport
