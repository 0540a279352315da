#pragma once

namespace vordana::data {
class Table;
}

namespace vordana::authoring {

// "Add Phoenetic - !": every word whose phonetic form is blank gets the word
// followed by "!"; other words keep theirs. Ends on the first word. The
// changes are stored together: all of them or, on an error, none.
void addPhonetic(data::Table &words);

} // namespace vordana::authoring
