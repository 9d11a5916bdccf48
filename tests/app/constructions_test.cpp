// The bundled grammar on short sentences, one construction each, checked
// through -conllu: for the words that matter, the word each depends on and
// the UD relation.  The table documents what the grammar covers; a
// construction it gets wrong is not listed.  All sentences go through one
// run of parsedemo.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/data_files.h"
#include "support/run_parsedemo.h"

namespace lorvan::testsupport {
namespace {

namespace fs = std::filesystem;

// A word of the sentence, the word it depends on ("ROOT" for the root)
// and the relation.
struct Dep {
  const char* word;
  const char* head;
  const char* rel;
};

struct Construction {
  const char* sentence;
  std::vector<Dep> deps;
};

void PrintTo(const Construction& c, std::ostream* os) { *os << '"' << c.sentence << '"'; }

const std::vector<Construction>& constructions() {
  static const std::vector<Construction> table = {
    {"The dog barked.", {{"dog", "barked", "nsubj"}, {"The", "dog", "det"}}},
    {"She is happy.", {{"She", "happy", "nsubj"}, {"is", "happy", "cop"}, {"happy", "ROOT", "root"}}},
    {"He is a doctor.", {{"He", "doctor", "nsubj"}, {"is", "doctor", "cop"}, {"a", "doctor", "det"}}},
    {"I saw the man.", {{"I", "saw", "nsubj"}, {"man", "saw", "obj"}, {"the", "man", "det"}}},
    {"She gave him a book.", {{"him", "gave", "iobj"}, {"book", "gave", "obj"}}},
    {"We live in Boston.", {{"Boston", "live", "obl"}, {"in", "Boston", "case"}}},
    {"The cat sat on the mat.", {{"mat", "sat", "obl"}, {"on", "mat", "case"}, {"cat", "sat", "nsubj"}}},
    {"He has left.", {{"has", "left", "aux"}, {"He", "left", "nsubj"}}},
    {"I do n't know.", {{"do", "know", "aux"}, {"n't", "know", "advmod"}}},
    {"I can not go.", {{"can", "go", "aux"}, {"not", "go", "advmod"}}},
    {"They have been working.", {{"have", "working", "aux"}, {"been", "working", "aux"}}},
    {"The house that we bought is old.", {{"bought", "house", "acl:relcl"}, {"house", "old", "nsubj"}}},
    {"The big red ball bounced.", {{"big", "ball", "amod"}, {"red", "ball", "amod"}}},
    {"The court system works.", {{"court", "system", "compound"}, {"system", "works", "nsubj"}}},
    {"President Bush spoke.", {{"Bush", "spoke", "nsubj"}}},
    {"John Smith arrived.", {{"John", "arrived", "nsubj"}, {"Smith", "John", "flat"}}},
    {"My brother lives here.", {{"My", "brother", "nmod:poss"}, {"here", "lives", "advmod"}}},
    {"Two dogs ran.", {{"Two", "dogs", "nummod"}}},
    {"It is very good.", {{"very", "good", "advmod"}, {"good", "ROOT", "root"}}},
    {"Please call me.", {{"me", "call", "obj"}, {"Please", "call", "discourse"}}},
    {"Thanks for the help.", {{"help", "Thanks", "nmod"}, {"for", "help", "case"}}},
    {"What a great day!", {{"great", "day", "amod"}}},
    {"I went to the store.", {{"store", "went", "obl"}, {"to", "store", "case"}}},
    {"We talked about the movie.", {{"movie", "talked", "obl"}, {"about", "movie", "case"}}},
    {"He is taller than me.", {{"me", "taller", "obl"}, {"than", "me", "case"}}},
    {"I need your help.", {{"your", "help", "nmod:poss"}, {"help", "need", "obj"}}},
    {"This is my car.", {{"This", "car", "nsubj"}, {"is", "car", "cop"}, {"my", "car", "nmod:poss"}}},
    {"Who won the game?", {{"Who", "won", "nsubj"}, {"game", "won", "obj"}}},
    {"The food was great.", {{"food", "great", "nsubj"}, {"was", "great", "cop"}}},
    {"I love this place.", {{"this", "place", "det"}, {"place", "love", "obj"}}},
    {"She is a good teacher.", {{"good", "teacher", "amod"}, {"teacher", "ROOT", "root"}}},
    {"The staff were very friendly.", {{"friendly", "ROOT", "root"}, {"very", "friendly", "advmod"}}},
    {"The service was slow.", {{"service", "slow", "nsubj"}}},
    {"I would recommend this hotel.", {{"would", "recommend", "aux"}, {"hotel", "recommend", "obj"}}},
    {"It was a great experience.", {{"great", "experience", "amod"}, {"experience", "ROOT", "root"}}},
    {"The room was clean and comfortable.", {{"comfortable", "clean", "conj"}, {"and", "comfortable", "cc"}}},
    {"You should try it.", {{"should", "try", "aux"}, {"it", "try", "obj"}}},
    {"I called them twice.", {{"them", "called", "obj"}, {"twice", "called", "advmod"}}},
    {"I am not sure.", {{"not", "sure", "advmod"}, {"am", "sure", "cop"}}},
    {"He is at home.", {{"home", "ROOT", "root"}, {"at", "home", "case"}}},
    {"This is the best pizza in town.", {{"best", "pizza", "amod"}, {"town", "pizza", "nmod"}}},
    {"Their food is amazing.", {{"Their", "food", "nmod:poss"}, {"food", "amazing", "nsubj"}}},
    {"The kids love it.", {{"kids", "love", "nsubj"}, {"it", "love", "obj"}}},
    {"I found the answer online.", {{"answer", "found", "obj"}}},
    {"He quickly ran away.", {{"quickly", "ran", "advmod"}, {"away", "ran", "advmod"}}},
    {"Our dog is sick.", {{"Our", "dog", "nmod:poss"}, {"dog", "sick", "nsubj"}}},
    {"Everyone was happy.", {{"Everyone", "happy", "nsubj"}}},
    {"It is raining.", {{"is", "raining", "aux"}, {"It", "raining", "nsubj"}}},
    {"I agree with you.", {{"you", "agree", "obl"}, {"with", "you", "case"}}},
    {"The owner was very nice.", {{"owner", "nice", "nsubj"}, {"very", "nice", "advmod"}}},
    {"This place is awesome.", {{"This", "place", "det"}, {"place", "awesome", "nsubj"}}},
    {"I will never go back.", {{"never", "go", "advmod"}, {"back", "go", "advmod"}}},
    {"Do not buy this car.", {{"not", "buy", "advmod"}, {"Do", "buy", "aux"}, {"car", "buy", "obj"}}},
    {"He bought it for his wife.", {{"wife", "bought", "obl"}, {"his", "wife", "nmod:poss"}}},
    {"The girl smiled.", {{"girl", "smiled", "nsubj"}, {"The", "girl", "det"}}},
    {"We walked home.", {{"We", "walked", "nsubj"}, {"home", "walked", "advmod"}}},
    {"My friends visited us.", {{"friends", "visited", "nsubj"}, {"us", "visited", "obj"}}},
    {"He opened the door.", {{"door", "opened", "obj"}, {"the", "door", "det"}}},
    {"The water is cold.", {{"water", "cold", "nsubj"}, {"is", "cold", "cop"}}},
    {"The baby cried loudly.", {{"loudly", "cried", "advmod"}, {"baby", "cried", "nsubj"}}},
    {"I met her at the station.", {{"her", "met", "obj"}, {"station", "met", "obl"}, {"at", "station", "case"}}},
    {"Her sister is a nurse.", {{"sister", "nurse", "nsubj"}, {"Her", "sister", "nmod:poss"}}},
    {"The train arrived late.", {{"train", "arrived", "nsubj"}, {"late", "arrived", "advmod"}}},
    {"They live near the river.", {{"river", "live", "obl"}, {"near", "river", "case"}}},
    {"The teacher helped the students.", {{"teacher", "helped", "nsubj"}, {"students", "helped", "obj"}}},
    {"Many people came.", {{"Many", "people", "amod"}, {"people", "came", "nsubj"}}},
    {"Some students left early.", {{"Some", "students", "det"}, {"students", "left", "nsubj"}}},
    {"The movie was boring.", {{"movie", "boring", "nsubj"}, {"was", "boring", "cop"}}},
    {"We enjoyed the show.", {{"show", "enjoyed", "obj"}}},
    {"I lost my keys.", {{"keys", "lost", "obj"}, {"my", "keys", "nmod:poss"}}},
    {"The river flows south.", {{"river", "flows", "nsubj"}}},
    {"These shoes are comfortable.", {{"These", "shoes", "det"}, {"shoes", "comfortable", "nsubj"}}},
    {"I saw John and Mary.", {{"Mary", "John", "conj"}, {"and", "Mary", "cc"}, {"John", "saw", "obj"}}},
    {"He came and went.", {{"went", "came", "conj"}, {"and", "went", "cc"}}},
    {"It was late and we left.", {{"left", "late", "conj"}, {"and", "left", "cc"}, {"we", "left", "nsubj"}}},
    {"He said that she left.", {{"left", "said", "ccomp"}, {"that", "left", "mark"}, {"she", "left", "nsubj"}}},
    {"I think he left.", {{"left", "think", "ccomp"}, {"he", "left", "nsubj"}}},
    {"She wants to go home.", {{"go", "wants", "xcomp"}, {"to", "go", "mark"}}},
    {"The book I read was long.", {{"read", "book", "acl:relcl"}, {"book", "long", "nsubj"}}},
    {"The man who called you left.", {{"called", "man", "acl:relcl"}, {"man", "left", "nsubj"}, {"left", "ROOT", "root"}}},
    {"The place where we met is gone.", {{"met", "place", "acl:relcl"}, {"place", "gone", "nsubj"}}},
    {"The man sitting outside is my father.", {{"sitting", "man", "acl"}, {"man", "father", "nsubj"}}},
    {"Jennifer M. Anderson spoke.", {{"M.", "Jennifer", "flat"}, {"Anderson", "Jennifer", "flat"}, {"Jennifer", "spoke", "nsubj"}}},
    {"The police station manager resigned.", {{"police", "station", "compound"}, {"station", "manager", "compound"}, {"manager", "resigned", "nsubj"}}},
    {"I came, I saw the city.", {{"saw", "came", "parataxis"}, {",", "saw", "punct"}}},
    {"But if you call, I will come.", {{"But", "come", "cc"}, {"call", "come", "advcl"}, {"if", "call", "mark"}}},
    {"We visited Paris, London and Rome.", {{"London", "Paris", "conj"}, {"Rome", "Paris", "conj"}, {"and", "Rome", "cc"}}},
    {"We sell a selection of books and magazines.", {{"magazines", "books", "conj"}, {"books", "selection", "nmod"}, {"and", "magazines", "cc"}}},
    {"I am glad that you came.", {{"came", "glad", "ccomp"}, {"that", "came", "mark"}}},
    {"When it rained, we stayed home.", {{"rained", "stayed", "advcl"}, {"When", "rained", "advmod"}, {"we", "stayed", "nsubj"}}},
    {"Listing his priorities, he left the room.", {{"Listing", "left", "advcl"}, {"he", "left", "nsubj"}}},
    {"The rooms were old, dirty, and small.", {{"dirty", "old", "conj"}, {"small", "old", "conj"}, {"and", "small", "cc"}}},
    {"We all agree.", {{"all", "agree", "advmod"}, {"We", "agree", "nsubj"}}},
    {"She and her friends left.", {{"She", "left", "nsubj"}, {"friends", "She", "conj"}, {"and", "friends", "cc"}, {"her", "friends", "nmod:poss"}}},
    {"Is it possible?", {{"Is", "possible", "cop"}, {"it", "possible", "nsubj"}, {"possible", "ROOT", "root"}}},
    {"If you like, we can go.", {{"like", "go", "advcl"}, {"we", "go", "nsubj"}}},
    {"If you see a spot, that means it is old.", {{"see", "means", "advcl"}, {"that", "means", "nsubj"}, {"means", "ROOT", "root"}}},
    {"There is a problem with the car.", {{"There", "is", "expl"}, {"problem", "is", "nsubj"}, {"is", "ROOT", "root"}}},
    {"He will be happy.", {{"will", "happy", "aux"}, {"be", "happy", "cop"}, {"He", "happy", "nsubj"}}},
    {"What did you buy?", {{"What", "buy", "obj"}, {"did", "buy", "aux"}, {"you", "buy", "nsubj"}}},
    {"I want to be happy.", {{"to", "happy", "mark"}, {"happy", "want", "xcomp"}, {"I", "want", "nsubj"}}},
    {"You do not want to be involved.", {{"to", "involved", "mark"}, {"not", "want", "advmod"}}},
    {"I look forward to it.", {{"I", "look", "nsubj"}, {"look", "ROOT", "root"}}},
    {"I need something to eat.", {{"eat", "something", "acl"}, {"to", "eat", "mark"}}},
    {"I love it :)", {{":)", "love", "discourse"}, {"it", "love", "obj"}}},
    {"He left the room, laughing loudly.", {{"laughing", "left", "advcl"}, {"room", "left", "obj"}}},
    {"The problem - we have no money.", {{"have", "problem", "parataxis"}, {"problem", "ROOT", "root"}, {"we", "have", "nsubj"}}},
    // Clauses joined by a mark alone: the mark starts the second clause;
    // a comma after a fronted phrase joins no clause.
    {"The house was old, the roof leaked.", {{"leaked", "old", "parataxis"}, {",", "leaked", "punct"}, {"old", "ROOT", "root"}}},
    {"If the house is old, we will leave.", {{"old", "leave", "advcl"}, {"If", "old", "mark"}, {"house", "old", "nsubj"}, {"leave", "ROOT", "root"}}},
    {"Because the food was cold, we left.", {{"cold", "left", "advcl"}, {"Because", "cold", "mark"}, {"left", "ROOT", "root"}}},
    // A conjunct with its own auxiliary belongs to the finite verb, not to
    // the infinitive between them.
    {"Iran wants to turn the tables and is inviting cartoonists.", {{"inviting", "wants", "conj"}, {"and", "inviting", "cc"}, {"turn", "wants", "xcomp"}}},
    {"He wants to go and see the film.", {{"see", "go", "conj"}, {"go", "wants", "xcomp"}}},
    // An adjective and a noun (or a word read as either) coordinate.
    {"You were extremely polite and professional.", {{"professional", "polite", "conj"}, {"polite", "ROOT", "root"}}},
    {"It looks rather cheap and tacky.", {{"tacky", "cheap", "conj"}, {"cheap", "looks", "xcomp"}}},
    {"We visited Paris, London, Rome.", {{"London", "Paris", "conj"}, {"Rome", "Paris", "conj"}, {"Paris", "visited", "obj"}}},
    {"We visited Paris, London, Rome", {{"London", "Paris", "conj"}, {"Rome", "Paris", "conj"}}},
    {"Give me an address or something.", {{"something", "address", "conj"}, {"or", "something", "cc"}}},
    {"We ate the cake and we left.", {{"left", "ate", "conj"}, {"we", "left", "nsubj"}}},
    {"Read the entire article; there is a punchline too.", {{"is", "Read", "parataxis"}, {"article", "Read", "obj"}}},
    {"If you prefer to pay, we can go.", {{"prefer", "go", "advcl"}, {"pay", "prefer", "xcomp"}, {"go", "ROOT", "root"}}},
    {"When they saw the cartoon, people had to leave.", {{"saw", "had", "advcl"}, {"had", "ROOT", "root"}, {"people", "had", "nsubj"}}},
    {"They live in a small and remote village.", {{"small", "village", "amod"}, {"remote", "small", "conj"}, {"and", "remote", "cc"}, {"village", "live", "obl"}}},
    {"The man who lives in the big house next to the school is a friend of my father.", {{"father", "friend", "nmod"}, {"friend", "ROOT", "root"}, {"man", "friend", "nsubj"}}},
    {"When they saw the picture of the dog, the children laughed.", {{"children", "laughed", "nsubj"}, {"dog", "picture", "nmod"}, {"saw", "laughed", "advcl"}}},
    {"From the top of the hill - the town looked small.", {{"looked", "ROOT", "root"}, {"top", "looked", "obl"}, {"town", "looked", "nsubj"}}},
    // Without a quote, "the man said" after a clause stands beside it.
    {"The rain will stop soon, the man said.", {{"said", "stop", "parataxis"}, {"stop", "ROOT", "root"}}},
    {"How did you find it?", {{"did", "find", "aux"}, {"you", "find", "nsubj"}, {"How", "find", "advmod"}}},
    {"I love cities like Paris.", {{"Paris", "cities", "nmod"}, {"like", "Paris", "case"}}},
    {"Please come in.", {{"in", "come", "advmod"}}},
    {"We talked about how to win.", {{"about", "win", "mark"}, {"win", "talked", "advcl"}}},
    {"It is hard for us to win.", {{"for", "win", "mark"}, {"us", "win", "nsubj"}}},
    // An adverb of place after "be" is the predicate; a clause led by
    // "when" after a verb is adverbial.
    {"We will be back soon.", {{"back", "ROOT", "root"}, {"We", "back", "nsubj"}, {"will", "back", "aux"}, {"soon", "back", "advmod"}}},
    {"I am not here.", {{"here", "ROOT", "root"}, {"I", "here", "nsubj"}, {"not", "here", "advmod"}}},
    {"I think they are out.", {{"out", "think", "ccomp"}, {"they", "out", "nsubj"}, {"are", "out", "cop"}}},
    {"She was there when it happened.", {{"happened", "there", "advcl"}, {"when", "happened", "advmod"}}},
    {"Call me when you get the tickets.", {{"get", "Call", "advcl"}, {"tickets", "get", "obj"}, {"when", "get", "advmod"}}},
    // A participle with a finite auxiliary heads a clause of its own.
    {"We found the filters had been cleaned.", {{"cleaned", "found", "ccomp"}, {"filters", "cleaned", "nsubj"}}},
    {"He seems to have been hurt.", {{"hurt", "seems", "xcomp"}, {"have", "hurt", "aux"}}},
    // A noun after "become", "name", "call" says what the object is.
    {"He became a member.", {{"member", "became", "xcomp"}}},
    {"I have a dog named Rex.", {{"Rex", "named", "xcomp"}, {"named", "dog", "acl"}}},
    // A predicate adjective's clause opens with an adverb, phrase or clause.
    {"Currently, the rate is low.", {{"Currently", "low", "advmod"}, {"rate", "low", "nsubj"}}},
    {"In the end, it was fine.", {{"end", "fine", "obl"}, {"it", "fine", "nsubj"}}},
    {"If you ask, he is happy.", {{"ask", "happy", "advcl"}, {"happy", "ROOT", "root"}}},
    // A clause after an adjective with a subordinator is adverbial; only a
    // bare infinitive is its open complement.
    {"Not sure if I am going.", {{"going", "sure", "advcl"}, {"if", "going", "mark"}}},
    {"Very good at making pies.", {{"making", "good", "advcl"}, {"at", "making", "mark"}}},
    {"He is happy to help.", {{"help", "happy", "xcomp"}, {"to", "help", "mark"}}},
    // A "to" infinitive after a verb: its open clause or what it is for;
    // never a complement with a subject of its own.
    {"They asked the man to leave.", {{"man", "asked", "iobj"}, {"leave", "asked", "xcomp"}}},
    {"I came in to get a gift.", {{"get", "came", "advcl"}, {"gift", "get", "obj"}}},
    // An -ing participle takes a subject only with its auxiliary.
    {"A service for students needing help.", {{"needing", "students", "acl"}, {"service", "ROOT", "root"}}},
    {"Are you coming?", {{"you", "coming", "nsubj"}, {"Are", "coming", "aux"}}},
    // A predicate adjective with a relative word is a relative clause.
    {"I saw something that was amazing.", {{"amazing", "something", "acl:relcl"}, {"that", "amazing", "nsubj"}}},
    {"Support the people who are honest.", {{"honest", "people", "acl:relcl"}, {"who", "honest", "nsubj"}}},
    // "It" standing for the clause after an adjective.
    {"It is easy to find the house.", {{"It", "easy", "expl"}, {"find", "easy", "csubj"}}},
    {"It was important that we came.", {{"It", "important", "expl"}, {"came", "important", "csubj"}}},
    {"He is happy to help you.", {{"He", "happy", "nsubj"}, {"help", "happy", "xcomp"}}},
    // A clause after a fronted adverbial clause is the main one.
    {"If you see him you will know.", {{"see", "know", "advcl"}, {"know", "ROOT", "root"}, {"him", "see", "obj"}}},
    {"When you see him you will know.", {{"see", "know", "advcl"}, {"When", "see", "advmod"}}},
    // Amounts: a currency or unit symbol heads its number.
    {"They paid $ 5 million for the house.", {{"$", "paid", "obj"}, {"million", "$", "nummod"}, {"5", "million", "compound"}}},
    {"I bought it for $ 20.", {{"$", "bought", "obl"}, {"20", "$", "nummod"}, {"for", "$", "case"}}},
    {"The price rose by 50 %.", {{"%", "rose", "obl"}, {"50", "%", "nummod"}}},
    // A determiner before a number belongs to the noun after it.
    {"Some 22 persons died.", {{"Some", "persons", "det"}, {"22", "persons", "nummod"}}},
    // A phrase after a personal pronoun belongs to the verb; other
    // pronouns take one.
    {"She gave it to her friend.", {{"it", "gave", "obj"}, {"friend", "gave", "obl"}}},
    {"I know nothing about it.", {{"it", "nothing", "nmod"}, {"about", "it", "case"}}},
    // A noun naming a point in time or a measure modifies a verb,
    // adverb or adjective without a preposition.
    {"We left last week.", {{"week", "left", "obl:unmarked"}, {"last", "week", "amod"}}},
    {"We sent the new book today.", {{"book", "sent", "obj"}, {"the", "book", "det"}, {"today", "sent", "obl:unmarked"}}},
    {"She finished her exam today.", {{"her", "exam", "nmod:poss"}, {"exam", "finished", "obj"}, {"today", "finished", "obl:unmarked"}}},
    {"He left two years ago.", {{"years", "ago", "obl:unmarked"}, {"ago", "left", "advmod"}}},
    {"The boy is five years old.", {{"years", "old", "obl:unmarked"}, {"five", "years", "nummod"}}},
    // A noun takes several phrases with a preposition.
    {"The price of oil in Europe rose.", {{"oil", "price", "nmod"}, {"Europe", "price", "nmod"}, {"price", "rose", "nsubj"}}},
    // A predicate noun may have an adverb or an oblique before its subject.
    {"Currently, he is a student.", {{"Currently", "student", "advmod"}, {"he", "student", "nsubj"}, {"student", "ROOT", "root"}}},
    {"In June, he was a student.", {{"June", "student", "obl"}, {"he", "student", "nsubj"}, {"student", "ROOT", "root"}}},
    {"In 2004, the winner was Google.", {{"2004", "Google", "obl"}, {"winner", "Google", "nsubj"}, {"Google", "ROOT", "root"}}},
    // A preposition of two words is headed by its first word, the second
    // fixed to it.
    {"The game was cancelled because of the storm.", {{"because", "storm", "case"}, {"of", "because", "fixed"}, {"storm", "cancelled", "obl"}}},
    {"As of today, the shop is closed.", {{"As", "today", "case"}, {"of", "As", "fixed"}, {"today", "closed", "obl"}}},
    // So is one headed by an adjective, adverb or verb ("due to", "instead
    // of", "according to"); "rather than" is a conjunction of two words,
    // "as well" an adverb, and "more than" before a number its adverb.
    {"The game was cancelled due to rain.", {{"due", "rain", "case"}, {"to", "due", "fixed"}, {"rain", "cancelled", "obl"}}},
    {"I drink tea instead of coffee.", {{"instead", "coffee", "case"}, {"of", "instead", "fixed"}, {"coffee", "drink", "obl"}}},
    {"According to the report, prices rose.", {{"According", "report", "case"}, {"to", "According", "fixed"}, {"report", "rose", "obl"}}},
    {"I want tea rather than coffee.", {{"rather", "coffee", "cc"}, {"than", "rather", "fixed"}, {"coffee", "tea", "conj"}}},
    {"Of course, we left early.", {{"Of", "left", "advmod"}, {"course", "Of", "fixed"}}},
    {"I like cats as well.", {{"as", "like", "advmod"}, {"well", "as", "fixed"}}},
    {"I found more than 100 pictures.", {{"more", "100", "advmod"}, {"than", "more", "fixed"}, {"100", "pictures", "nummod"}}},
    // Two nouns joined by a hyphen are a compound, and the hyphen does not
    // set the noun off as a comma does.
    {"He got a 15-year term.", {{"year", "term", "compound"}, {"15", "year", "nummod"}, {"term", "got", "obj"}}},
    {"The tool-box is red.", {{"tool", "box", "compound"}, {"box", "red", "nsubj"}}},
    // A noun or name with "'s" possesses the noun after it.
    {"The company 's profits rose.", {{"company", "profits", "nmod:poss"}, {"'s", "company", "case"}, {"profits", "rose", "nsubj"}}},
    {"I met Mary 's brother.", {{"Mary", "brother", "nmod:poss"}, {"brother", "met", "obj"}}},
    {"We talked about the company 's plans.", {{"about", "plans", "case"}, {"company", "plans", "nmod:poss"}, {"plans", "talked", "obl"}}},
    {"They spent all their money.", {{"all", "money", "det:predet"}, {"their", "money", "nmod:poss"}, {"money", "spent", "obj"}}},
    {"Call me on my cell phone.", {{"my", "phone", "nmod:poss"}, {"cell", "phone", "compound"}, {"phone", "Call", "obl"}}},
    // A name before a name: part of a place's name, or a person's names
    // strung together by flat.
    {"She moved to North Carolina.", {{"North", "Carolina", "compound"}, {"Carolina", "moved", "obl"}}},
    // A title before a name describes it.
    {"Dr. Smith called me.", {{"Dr.", "Smith", "nmod:desc"}, {"Smith", "called", "nsubj"}}},
    {"We met envoy Erik Solheim.", {{"envoy", "Erik", "nmod:desc"}, {"Solheim", "Erik", "flat"}, {"Erik", "met", "obj"}}},
    {"The attacks came from the Gaza Strip.", {{"Gaza", "Strip", "compound"}, {"the", "Strip", "det"}, {"Strip", "came", "obl"}}},
    {"He studied at Boston University.", {{"Boston", "University", "compound"}, {"University", "studied", "obl"}}},
    {"I met John Smith.", {{"John", "met", "obj"}, {"Smith", "John", "flat"}}},
    {"One of them called me.", {{"One", "called", "nsubj"}, {"them", "One", "nmod"}}},
    // "some", "all", "each" before "of" head the phrase, as "one" does.
    {"Some of them were late.", {{"Some", "late", "nsubj"}, {"them", "Some", "nmod"}, {"of", "them", "case"}}},
    {"I gave money to each of the children.", {{"each", "gave", "obl"}, {"to", "each", "case"}, {"children", "each", "nmod"}}},
    {"The Marines took most of the city.", {{"most", "took", "obj"}, {"city", "most", "nmod"}}},
    {"I want some.", {{"some", "want", "obj"}}},
    // An adjective standing for a noun takes the determiner.
    {"You are the best!", {{"the", "best", "det"}, {"best", "ROOT", "root"}}},
    // An adjective before a compound modifies its head.
    {"It came in a huge portion size.", {{"huge", "size", "amod"}, {"portion", "size", "compound"}, {"size", "came", "obl"}}},
    {"This is the best Mediterranean Restaurant in town.", {{"best", "Restaurant", "amod"}, {"Mediterranean", "Restaurant", "compound"}}},
    // A phrase after an adverb that takes none belongs to the verb.
    {"They arrived just before noon.", {{"noon", "arrived", "obl"}, {"just", "arrived", "advmod"}}},
    {"George Bush spoke.", {{"Bush", "George", "flat"}, {"George", "spoke", "nsubj"}}},
    // Dates and times: the day heads its month, a time its "am" or "pm",
    // and a time after a date is listed beside it.
    {"She was born on March 3.", {{"March", "3", "nmod:unmarked"}, {"on", "3", "case"}, {"3", "born", "obl"}}},
    {"He left on 12 July.", {{"July", "12", "nmod:unmarked"}}},
    {"The meeting starts at 10 am.", {{"am", "10", "nmod:unmarked"}}},
    {"Sent 10/23/2000 12:12 PM", {{"12:12", "10/23/2000", "list"}, {"PM", "12:12", "nmod:unmarked"}}},
    {"We met on May 5th.", {{"5th", "met", "obl"}, {"on", "5th", "case"}}},
    // The year of a date belongs to its day.
    {"The city was founded on May 26, 1955.", {{"1955", "26", "nmod:unmarked"}, {"May", "26", "nmod:unmarked"}, {"26", "founded", "obl"}}},
    {"It is likely to rain.", {{"likely", "ROOT", "root"}, {"rain", "likely", "xcomp"}}},
    // Clauses and marks: a conjunct with a subject joins the main clause,
    // not its open clause; a predicate with a subject after a comma is
    // parataxis; a comma may close the subject's apposition; a fronted
    // time before its comma modifies the verb.
    {"I enjoyed working with you and I wish you luck.", {{"wish", "enjoyed", "conj"}, {"working", "enjoyed", "xcomp"}}},
    {"We went to the store, the food was good.", {{"good", "went", "parataxis"}, {",", "good", "punct"}, {"food", "good", "nsubj"}}},
    {"He is a doctor, she is a lawyer.", {{"lawyer", "doctor", "parataxis"}, {"she", "lawyer", "nsubj"}, {"doctor", "ROOT", "root"}}},
    {"John, my friend, said hello.", {{"John", "said", "nsubj"}, {"friend", "John", "appos"}, {"said", "ROOT", "root"}}},
    {"Last month, Nasrallah announced it.", {{"month", "announced", "obl:unmarked"}, {"Nasrallah", "announced", "nsubj"}, {",", "month", "punct"}}},
    {"For me, it was a disaster.", {{"me", "disaster", "obl"}, {"For", "me", "case"}, {"it", "disaster", "nsubj"}}},
    {"I have no number, but if you want to reach me, you can call me.", {{"call", "have", "conj"}, {"but", "call", "cc"}, {"want", "call", "advcl"}, {"if", "want", "mark"}}},
    {"I would like to see the quotes and a description of the work to be done.", {{"description", "quotes", "conj"}, {"and", "description", "cc"}, {"quotes", "see", "obj"}}},
    // Hyphens and commas inside a noun's phrase.
    {"I'm a decision-maker.", {{"decision", "maker", "compound"}, {"-", "decision", "punct"}, {"maker", "ROOT", "root"}}},
    {"The place is smoke-free.", {{"smoke", "free", "obl:unmarked"}, {"-", "smoke", "punct"}, {"free", "ROOT", "root"}}},
    {"There could be love, self-sacrifice and trust.", {{"sacrifice", "love", "conj"}, {"self", "sacrifice", "compound"}, {",", "sacrifice", "punct"}}},
    {"A most outstanding, professional firm.", {{"outstanding", "firm", "amod"}, {"professional", "firm", "amod"}, {",", "outstanding", "punct"}}},
    {"I think it is a good idea.", {{"idea", "think", "ccomp"}, {"it", "idea", "nsubj"}, {"is", "idea", "cop"}}},
    {"He said the man was a liar.", {{"liar", "said", "ccomp"}, {"man", "liar", "nsubj"}}},
    {"It is true that the house was old.", {{"true", "ROOT", "root"}, {"old", "true", "csubj"}, {"It", "true", "expl"}}},
    {"Yes, I am happy.", {{"Yes", "happy", "discourse"}, {"happy", "ROOT", "root"}}},
    {"Here are the files.", {{"Here", "ROOT", "root"}, {"are", "Here", "cop"}, {"files", "Here", "nsubj"}}},
    {"Here's two examples:", {{"Here", "ROOT", "root"}, {"examples", "Here", "nsubj"}, {"two", "examples", "nummod"}}},
    {"Great place to catch a band.", {{"place", "ROOT", "root"}, {"catch", "place", "acl"}, {"band", "catch", "obj"}}},
    {"The plan was to leave.", {{"plan", "leave", "nsubj"}, {"leave", "ROOT", "root"}}},
    {"What is the dress code?", {{"What", "ROOT", "root"}, {"is", "What", "cop"}, {"code", "What", "nsubj"}}},
    {"What's the deal with the weather?", {{"What", "ROOT", "root"}, {"deal", "What", "nsubj"}}},
    {"What is he doing?", {{"What", "doing", "obj"}, {"is", "doing", "aux"}, {"doing", "ROOT", "root"}}},
    {"Great computer repair store, highly recommended.", {{"store", "ROOT", "root"}, {"recommended", "store", "acl"}}},
    {"We stayed two nights, the room was clean.", {{"clean", "stayed", "parataxis"}, {"room", "clean", "nsubj"}}},
    {"We stayed two nights and the room was clean.", {{"clean", "stayed", "conj"}}},
    {"This is what I wanted.", {{"what", "ROOT", "root"}, {"This", "what", "nsubj"}, {"is", "what", "cop"}, {"wanted", "what", "acl:relcl"}}},
    {"It was nothing.", {{"nothing", "ROOT", "root"}, {"It", "nothing", "nsubj"}, {"was", "nothing", "cop"}}},
    {"I know what you want.", {{"what", "know", "obj"}, {"know", "ROOT", "root"}}},
    {"Having a pet isn't easy.", {{"Having", "easy", "csubj"}, {"pet", "Having", "obj"}, {"easy", "ROOT", "root"}}},
    {"Running is fun.", {{"Running", "fun", "csubj"}, {"fun", "ROOT", "root"}}},
    {"Resolving this conflict would be the best weapon.", {{"Resolving", "weapon", "csubj"}, {"conflict", "Resolving", "obj"}, {"weapon", "ROOT", "root"}}},
    {"Thanks Josh!", {{"Thanks", "ROOT", "root"}, {"Josh", "Thanks", "vocative"}}},
    {"Hi Bob,", {{"Hi", "ROOT", "root"}, {"Bob", "Hi", "vocative"}}},
    {"Listing his priorities, he spoke.", {{"Listing", "spoke", "advcl"}, {"he", "spoke", "nsubj"}}},
    // Verb dependents: a phrase after an adverb of manner or place is the
    // verb's; a preposition left at the end of a relative clause is the
    // verb's oblique; a fronted point in time is obl:unmarked.
    {"He came out against the plan.", {{"plan", "came", "obl"}, {"out", "came", "advmod"}}},
    {"That is a post I can relate to.", {{"relate", "post", "acl:relcl"}, {"to", "relate", "obl"}}},
    {"Last week, he left the company.", {{"week", "left", "obl:unmarked"}, {"he", "left", "nsubj"}}},
    // A fronted clause counts in the reach of the objects after the verb.
    {"If you would prefer to settle the taxes with a check, we can distribute shares.",
     {{"prefer", "distribute", "advcl"}, {"shares", "distribute", "obj"}, {"distribute", "ROOT", "root"}}},
    // "here", and "what" or "how" opening a question, with "be" and the
    // subject after it.
    {"Here is a tip.", {{"Here", "ROOT", "root"}, {"is", "Here", "cop"}, {"tip", "Here", "nsubj"}}},
    {"Here are two examples.", {{"examples", "Here", "nsubj"}, {"two", "examples", "nummod"}}},
    {"What is the dress code?", {{"What", "ROOT", "root"}, {"is", "What", "cop"}, {"code", "What", "nsubj"}}},
    {"How is your love life?", {{"How", "ROOT", "root"}, {"life", "How", "nsubj"}}},
    // A "to" infinitive without "for" has no subject of its own.
    {"A good place to improve your English.", {{"place", "ROOT", "root"}, {"improve", "place", "acl"}}},
    {"Eleven people were killed, including a police officer.", {{"including", "officer", "case"}}},
    // "there" after "be" in a question.
    {"Is there a good place to eat?", {{"there", "Is", "expl"}, {"place", "Is", "nsubj"}}},
    // A relative pronoun before the subject is the object of its clause.
    {"They have a website which you can find.", {{"which", "find", "obj"}, {"find", "website", "acl:relcl"}}},
    {"The man who you met is here.", {{"who", "met", "obj"}, {"met", "man", "acl:relcl"}}},
    // The one object of "tell", "ask", "notify" is the person addressed.
    {"He told reporters that he left.", {{"reporters", "told", "iobj"}, {"left", "told", "ccomp"}}},
    {"Please notify the sender.", {{"sender", "notify", "iobj"}}},
    {"He told me the truth.", {{"me", "told", "iobj"}, {"truth", "told", "obj"}}},
    // An auxiliary whose verb is left out heads its clause.
    {"No, it was n't.", {{"was", "ROOT", "root"}, {"it", "was", "nsubj"}, {"n't", "was", "advmod"}}},
    {"Was it?", {{"Was", "ROOT", "root"}, {"it", "Was", "nsubj"}}},
    {"Ya ca n't.", {{"ca", "ROOT", "root"}, {"Ya", "ca", "discourse"}}},
    // ... but serves a verb that follows it, adverbs and all.
    {"I really have n't thought about it.", {{"have", "thought", "aux"}, {"I", "thought", "nsubj"}}},
    // A quotation mark inside a noun phrase, after its determiner or
    // possessor.
    {"That was the name of his \"autobiography\" then.",
     {{"\"", "autobiography", "punct"}, {"his", "autobiography", "nmod:poss"}}},
    {"We read the \"Legal Framework Order\" today.", {{"the", "Order", "det"}, {"Order", "read", "obj"}}},
    // In a question the subject after the copula may be a noun or "this".
    {"Is the food good?", {{"Is", "good", "cop"}, {"food", "good", "nsubj"}}},
    {"Is this okay?", {{"Is", "okay", "cop"}, {"this", "okay", "nsubj"}}},
    // An adverb between the auxiliary and the copula.
    {"The rooms have always been clean.", {{"always", "clean", "advmod"}, {"rooms", "clean", "nsubj"}}},
    {"He has always been a doctor.", {{"always", "doctor", "advmod"}, {"been", "doctor", "cop"}}},
    // A form of "do" before its object is the main verb; a form of "get"
    // before a past participle the passive auxiliary.
    {"Barb does an amazing job.", {{"does", "ROOT", "root"}, {"job", "does", "obj"}, {"Barb", "does", "nsubj"}}},
    {"My bed got tossed in the trash.", {{"got", "tossed", "aux"}, {"bed", "tossed", "nsubj"}}},
    // A word known only as a noun is the verb after a modal.
    {"They will compromise with us.", {{"compromise", "ROOT", "root"}, {"will", "compromise", "aux"}, {"They", "compromise", "nsubj"}}},
    {"You can not blog here.", {{"blog", "ROOT", "root"}, {"can", "blog", "aux"}}},
    // "this" before a word that can be a noun or a verb is its determiner.
    {"Oh and this sort of thing is common.", {{"this", "sort", "det"}, {"sort", "common", "nsubj"}}},
  };
  return table;
}

// A word of the sentence with the part of speech and lemma it must get:
// the reading the lexicon and the lexical rules choose for it there.
struct Reading {
  const char* sentence;
  const char* word;
  const char* upos;
  const char* lemma;
};

void PrintTo(const Reading& r, std::ostream* os) {
  *os << '"' << r.word << "\" in \"" << r.sentence << '"';
}

const std::vector<Reading>& readings() {
  static const std::vector<Reading> table = {
      // Capitalised inside a sentence a word is read as a name, in lower
      // case as the common word.
      {"He works at the Department of Defense.", "Department", "PROPN", "Department"},
      {"The department store is open.", "department", "NOUN", "department"},
      // Function words read by their neighbour.
      {"I want to go home.", "to", "PART", "to"},
      {"We live in Boston.", "in", "ADP", "in"},
      {"I went to the store.", "to", "ADP", "to"},
      {"The car that hit me was red.", "that", "PRON", "that"},
      {"She said that he left.", "that", "SCONJ", "that"},
      {"They live in that house.", "that", "DET", "that"},
      {"It's John's car.", "'s", "AUX", "be"},
      {"John 's car is red.", "'s", "PART", "'s"},
      {"I'd been there.", "'d", "AUX", "have"},
      {"I'd go there.", "'d", "AUX", "would"},
      {"I have eaten.", "have", "AUX", "have"},
      {"I have a car.", "have", "VERB", "have"},
      {"I have already submitted it.", "have", "AUX", "have"},
      {"There is a problem.", "There", "PRON", "there"},
      {"There is a problem.", "is", "VERB", "be"},
      {"He is good at making friends.", "at", "SCONJ", "at"},
      {"She talked about being late.", "about", "SCONJ", "about"},
      {"Thanks for fixing my garage.", "for", "SCONJ", "for"},
      {"Thanks for fixing my garage.", "fixing", "VERB", "fix"},
      {"I would like a drink.", "like", "VERB", "like"},
      {"We like it.", "like", "VERB", "like"},
      {"This is fine.", "This", "PRON", "this"},
      {"This car is fine.", "This", "DET", "this"},
      {"It costs about 50 dollars.", "about", "ADV", "about"},
      {"Come as soon as you can.", "as", "ADV", "as"},
      {"It is as good as new.", "as", "ADV", "as"},
      {"He works as a teacher.", "as", "ADP", "as"},
      {"It was a hard time.", "hard", "ADJ", "hard"},
      {"We had a look at it.", "look", "NOUN", "look"},
      {"It was a long walk.", "walk", "NOUN", "walk"},
      {"They look at it.", "look", "VERB", "look"},
      {"We reached the top of the hill.", "top", "NOUN", "top"},
      {"We reached the top of the hill.", "hill", "NOUN", "hill"},
      {"I liked their move.", "move", "NOUN", "move"},
      {"This move will help.", "move", "NOUN", "move"},
      {"This move will help.", "This", "DET", "this"},
      {"The company's plant closed.", "plant", "NOUN", "plant"},
      {"We sold the asset purchase.", "purchase", "NOUN", "purchase"},
      {"The court system works.", "works", "VERB", "work"},
      {"We discussed this matter.", "this", "DET", "this"},
      {"We discussed this matter.", "matter", "NOUN", "matter"},
      {"What time is it?", "What", "DET", "what"},
      {"What is it?", "What", "PRON", "what"},
      {"We are all set.", "all", "ADV", "all"},
      {"All the people left.", "All", "DET", "all"},
      {"The other one is mine.", "one", "NOUN", "one"},
      {"I have one car.", "one", "NUM", "one"},
      {"It was so good.", "so", "ADV", "so"},
      {"Most of them left.", "Most", "ADJ", "most"},
      {"We talked about the plan.", "about", "ADP", "about"},
      {"It costs about $ 50.", "about", "ADV", "about"},
      {"Pick it up.", "up", "ADP", "up"},
      {"Please come in.", "in", "ADV", "in"},
      {"We knew that the plan failed.", "that", "SCONJ", "that"},
      {"I left because the show ended.", "because", "SCONJ", "because"},
      {"I left because of the rain.", "because", "ADP", "because"},
      {"We talked about how to win.", "about", "SCONJ", "about"},
      {"I look forward to seeing you.", "to", "SCONJ", "to"},
      {"I love cities like Paris.", "like", "ADP", "like"},
      {"There will be rain.", "be", "VERB", "be"},
      {"Is there any milk?", "there", "PRON", "there"},
      {"How did you find it?", "did", "AUX", "do"},
      {"Do you like it?", "Do", "AUX", "do"},
      {"No, thanks.", "No", "INTJ", "no"},
      {"We like fruits such as apples.", "as", "ADP", "as"},
      {"It is hard for us to win.", "for", "SCONJ", "for"},
      {"Are there any seats?", "Are", "VERB", "be"},
      {"We ran out of milk.", "out", "ADP", "out"},
      {"Call me right now.", "right", "ADV", "right"},
      {"We were able to advance the plan.", "advance", "VERB", "advance"},
      {"They want to place an order.", "to", "PART", "to"},
      {"We sent letters to customers.", "to", "ADP", "to"},
      // A noun's rare verb reading and a verb's rare noun reading are kept;
      // a word known only as a verb is a noun after an article.
      {"The talk was long.", "talk", "NOUN", "talk"},
      {"She is in need of help.", "need", "NOUN", "need"},
      {"The battles were long.", "battles", "NOUN", "battle"},
      {"Give them a try.", "try", "NOUN", "try"},
      {"This was his first official visit.", "first", "ADJ", "first"},
      {"We met on May 5th.", "5th", "NOUN", "5th"},
      {"The problem is that we lost.", "that", "SCONJ", "that"},
      {"It is likely to rain.", "likely", "ADJ", "likely"},
      {"The test, along with a form, is ready.", "along", "ADP", "along"},
      {"We left due to the rain.", "to", "ADP", "to"},
      {"It was all bark and no bite.", "no", "DET", "no"},
      // Unknown words by their shape and place.
      {"It was the hottest day.", "hottest", "ADJ", "hot"},
      {"They want to deploy troops.", "deploy", "VERB", "deploy"},
      {"The results were unrelated.", "unrelated", "ADJ", "unrelated"},
      {"These birds are migratory.", "migratory", "ADJ", "migratory"},
      {"Great :-) thanks.", ":-)", "SYM", ":-)"},
      {"The glorping was loud.", "glorping", "NOUN", "glorping"},
      {"It fumigates the room.", "fumigates", "VERB", "fumigate"},
      {"She squishes the bugs.", "squishes", "VERB", "squish"},
      {"The room was very tidy.", "tidy", "ADJ", "tidy"},
      {"Blorfingly, we won.", "Blorfingly", "ADV", "Blorfingly"},
      {"Please open Budget.xls now.", "Budget.xls", "NOUN", "Budget.xls"},
      {"That was funny, hahaha.", "hahaha", "INTJ", "hahaha"},
      {"Ummm, I am not sure.", "Ummm", "INTJ", "Ummm"},
      {"We used a Geometric model.", "Geometric", "ADJ", "Geometric"},
      {"I crave sweets.", "crave", "VERB", "crave"},
      {"Please flurb them.", "flurb", "VERB", "flurb"},
      {"=====", "=====", "SYM", "====="},
  };
  return table;
}

// One CoNLL-U line, split at its tabs.
using Row = std::vector<std::string>;

std::vector<Row> rows_of(const std::string& block) {
  std::vector<Row> rows;
  std::istringstream lines(block);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    Row row;
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, '\t');) row.push_back(field);
    if (row.size() == 10) rows.push_back(row);
  }
  return rows;
}

// The -conllu output of every sentence of the table, by sentence.
const std::map<std::string, std::vector<Row>>& parsed() {
  static const std::map<std::string, std::vector<Row>> by_sentence = [] {
    std::string input;
    for (const Construction& c : constructions()) input += std::string(c.sentence) + "\n";
    for (const Reading& r : readings()) input += std::string(r.sentence) + "\n";
    TempDir dir;
    dir.write("input.txt", input);
    RunResult r = run_parsedemo_in(
        dir, {"-p", (repo_root() / "data").string(), "-file", "input.txt", "-conllu"});
    std::map<std::string, std::vector<Row>> result;
    const std::string text = "# text = ";
    for (size_t at = r.out.find(text); at != std::string::npos;) {
      const size_t end = r.out.find('\n', at);
      const std::string sentence = r.out.substr(at + text.size(), end - at - text.size());
      const size_t next = r.out.find(text, end);
      result[sentence] = rows_of(r.out.substr(end, next == std::string::npos ? next : next - end));
      at = next;
    }
    return result;
  }();
  return by_sentence;
}

class ConstructionsTest : public ::testing::TestWithParam<Construction> {};

TEST_P(ConstructionsTest, HeadsAndRelationsAreUd) {
  const auto found = parsed().find(GetParam().sentence);
  ASSERT_NE(found, parsed().end()) << "no output for the sentence";
  const std::vector<Row>& rows = found->second;
  for (const Dep& d : GetParam().deps) {
    const Row* word = nullptr;
    for (const Row& row : rows) {
      if (row[1] == d.word && word == nullptr) word = &row;
    }
    ASSERT_NE(word, nullptr) << d.word;
    const int head = std::atoi((*word)[6].c_str());
    const std::string head_word =
        head == 0 ? "ROOT" : (head <= static_cast<int>(rows.size()) ? rows[head - 1][1] : "?");
    EXPECT_EQ(head_word, d.head) << d.word;
    EXPECT_EQ((*word)[7], d.rel) << d.word;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ConstructionsTest, ::testing::ValuesIn(constructions()));

class ReadingsTest : public ::testing::TestWithParam<Reading> {};

TEST_P(ReadingsTest, PartOfSpeechAndLemma) {
  const auto found = parsed().find(GetParam().sentence);
  ASSERT_NE(found, parsed().end()) << "no output for the sentence";
  const Row* word = nullptr;
  for (const Row& row : found->second) {
    if (row[1] == GetParam().word && word == nullptr) word = &row;
  }
  ASSERT_NE(word, nullptr);
  EXPECT_EQ((*word)[3], GetParam().upos);
  EXPECT_EQ((*word)[2], GetParam().lemma);
}

INSTANTIATE_TEST_SUITE_P(Table, ReadingsTest, ::testing::ValuesIn(readings()));

}  // namespace
}  // namespace lorvan::testsupport
