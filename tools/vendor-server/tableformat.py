"""Writes table files in Vordana's table format: one SQLite file per table
with the tables `data`, `fields` and `indexes` (see the program's table
store). The vendor's catalogue and lesson packages are such files."""

import os
import sqlite3

COLUMN_TYPES = {"float": "REAL", "integer": "INTEGER", "autoinc": "INTEGER"}


def _quote(name):
    return '"' + name.replace('"', '""') + '"'


def write_table(path, fields, records, indexes=()):
    """fields: (name, type, size, label) tuples; records: dicts by field name;
    indexes: (name, [fields], is_primary, is_unique) tuples."""
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    try:
        columns = [_quote(n) + " " + COLUMN_TYPES.get(t, "TEXT") for n, t, _, _ in fields]
        columns += ['"_key" INTEGER PRIMARY KEY AUTOINCREMENT', '"_position" INTEGER NOT NULL']
        db.execute("CREATE TABLE data(%s)" % ", ".join(columns))
        db.execute("CREATE TABLE fields(position INTEGER, name TEXT, type TEXT, size INTEGER, label TEXT)")
        db.execute("CREATE TABLE indexes(name TEXT, fields TEXT, is_primary INTEGER, is_unique INTEGER, nocase INTEGER)")
        for position, (name, kind, size, label) in enumerate(fields, 1):
            db.execute("INSERT INTO fields VALUES(?,?,?,?,?)", (position, name, kind, size, label))
        for name, on, primary, unique in indexes:
            db.execute("INSERT INTO indexes VALUES(?,?,?,?,0)", (name, ",".join(on), int(primary), int(unique)))
            db.execute("CREATE %sINDEX %s ON data(%s)" % ("UNIQUE " if unique else "", _quote("ix " + name),
                                                        ", ".join(_quote(f) for f in on)))
        db.execute('CREATE INDEX "entry order" ON data("_position")')
        names = [n for n, _, _, _ in fields]
        sizes = {n: s for n, t, s, _ in fields if t == "string"}
        for position, record in enumerate(records, 1):
            unknown = set(record) - set(names)
            if unknown:
                raise ValueError("unknown fields %s for %s" % (sorted(unknown), path))
            values = []
            for n in names:
                v = record.get(n)
                if isinstance(v, str) and n in sizes:
                    v = v[:sizes[n]]
                values.append(None if v == "" else v)
            db.execute("INSERT INTO data(%s, \"_position\") VALUES(%s)"
                       % (", ".join(_quote(n) for n in names), ", ".join("?" * (len(names) + 1))),
                       values + [position])
        db.commit()
    finally:
        db.close()


def catalogue_fields():
    s = lambda name, size, label="": (name, "string", size, label)
    return [s("Lesson_Name", 45, "Title"), s("Http_Address", 79), s("Grade Level", 30),
            s("Author_Name", 45, "Author"), s("Author_School", 30, "School"), s("Author_State", 2, "State"),
            s("Author_City", 15, "City"), s("Author_Address", 45), s("Author_Zip", 10),
            s("Author_Telephone", 13), s("Author_E-mail", 30)]


COURSE_KEY = ["Course_Number", "Course_Name", "Course_Author_Name", "Course_Author_Date",
              "Course_Grade_Level", "Course_Edit_Password", "Course_Path"]
LESSON_KEY = ["Course_Number", "Lesson_Number", "Lesson_Title", "Lesson_Fname"]


def exp_courses_fields():
    s = lambda name, size, label="": (name, "string", size, label)
    return [("Course_Number", "integer", 0, ""), s("Course_Name", 30, "Course Name"),
            s("Course_Author_Name", 30, "Author"), s("Course_Author_Date", 30), s("Course_Grade_Level", 30, "Grade"),
            s("Course_Edit_Password", 10, "Password"), s("Course_Path", 79, "Path"),
            ("Course_Comment", "memo", 45, "Description"), ("Date", "date", 0, "")]


def exp_courses_indexes():
    return [("PRIMARY", COURSE_KEY, True, True), ("Course_Author_Name", ["Course_Author_Name"], False, False),
            ("Course_Name", ["Course_Name"], False, False)]


def exp_lessons_fields():
    s = lambda name, size, label="": (name, "string", size, label)
    return [("Course_Number", "float", 0, ""), ("Lesson_Number", "integer", 0, ""),
            s("Lesson_Title", 45, "Lesson Title"), s("Lesson_Fname", 34, "File Name"),
            s("Lesson_SubGradeLevel", 8, "Level"), s("Lesson_Path", 79, "Path"), s("Lesson_Dictator", 30, "Narrator"),
            ("BackGround_Number", "float", 0, ""), s("TextToSpeech", 1), ("FontColor", "integer", 0, ""),
            ("FontColorMiddle", "integer", 0, ""), s("AgentCharacter", 15), ("Creation_Date", "date", 0, ""),
            ("Due_Date", "date", 0, "")]


def exp_lessons_indexes():
    return [("PRIMARY", LESSON_KEY, True, True)]


def word_fields():
    s = lambda name, size, label="": (name, "string", size, label)
    return [s("Word", 30), s("Phoenetic_Word", 30), s("Case_Sensitive", 1, "Case Sensitive"), s("Difficulty", 5),
            ("Sentence", "memo", 240, ""), ("Definition", "memo", 240, ""), s("Word_Wave_Fname", 34, "Word .wav"),
            s("Sentence_wav_Fname", 34, "Sentence .wav"), s("Word_Graphic_Fname", 34, "Graphic .bmp"),
            s("Show_Definition", 1, "Show Definition"), s("Show_Graphic", 1, "Show Graphic"),
            s("Show_Sentence", 1, "Show Sentence"), s("Word_Path", 79), s("Show_Alphabet", 1)]
