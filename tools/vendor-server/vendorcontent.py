"""The files a vendor server offers: the lesson catalogue, two lesson
packages, the version file and the signed update program."""

import datetime
import os
import tempfile
import zipfile

import tableformat
import vendorsign

PACKAGE_ENTRY_PATTERNS = (".db", ".mb")

# Two spoken lessons, each in a course of its own, so they can be practised
# without recordings.
LESSONS = [
    {"package": "ocean.VDZ", "course": "Ocean Course", "title": "Ocean Words", "grade": "Grade 3",
     "author": "Mara Lind", "school": "Harbor School", "state": "ME", "city": "Portland",
     "character": "Genie",
     "words": [("coral", "The coral grew on the reef.", "A hard growth made by small sea animals."),
               ("tide", "The tide came in at noon.", "The rise and fall of the sea."),
               ("shell", "She found a shell on the sand.", "The hard cover of a sea animal.")]},
    {"package": "space.VDZ", "course": "Space Course", "title": "Space Words", "grade": "Grade 4",
     "author": "Ben Okafor", "school": "Hill School", "state": "OH", "city": "Dayton",
     "character": "Robby",
     "words": [("planet", "Mars is a red planet.", "A large body that moves around a star."),
               ("orbit", "The moon is in orbit around the earth.", "The path of one body around another."),
               ("comet", "A comet has a long tail.", "A ball of ice and dust that travels around the sun.")]},
]

UPDATE_PROGRAM = (b"#!/bin/sh\n"
                  b"# Vordana update program of the test vendor: it only leaves a note beside itself.\n"
                  b"echo \"Vordana update ran\" > \"$(dirname \"$0\")/vdnpatch-ran.txt\"\n")


def _package(path, lesson, course_number):
    today = datetime.date.today().isoformat()
    fname = lesson["title"] + ".db"
    with tempfile.TemporaryDirectory() as staging:
        tableformat.write_table(os.path.join(staging, "ExpCourses.db"), tableformat.exp_courses_fields(), [{
            "Course_Number": course_number, "Course_Name": lesson["course"], "Course_Author_Name": lesson["author"],
            "Course_Author_Date": datetime.date.today().strftime("%m/%d/%Y"), "Course_Grade_Level": lesson["grade"],
            "Course_Path": lesson["course"], "Course_Comment": "Published by the Vordana lesson catalogue.",
            "Date": today}], tableformat.exp_courses_indexes())
        tableformat.write_table(os.path.join(staging, "ExpLessons.db"), tableformat.exp_lessons_fields(), [{
            "Course_Number": float(course_number), "Lesson_Number": 1, "Lesson_Title": lesson["title"],
            "Lesson_Fname": fname, "Lesson_Dictator": lesson["character"], "BackGround_Number": 1.0,
            "TextToSpeech": "T", "FontColor": 0x00000080, "FontColorMiddle": 0x00800000,
            "AgentCharacter": lesson["character"], "Creation_Date": today}], tableformat.exp_lessons_indexes())
        os.mkdir(os.path.join(staging, lesson["course"]))
        tableformat.write_table(os.path.join(staging, lesson["course"], fname), tableformat.word_fields(), [{
            "Word": word, "Case_Sensitive": "F", "Difficulty": "Easy", "Sentence": sentence, "Definition": definition,
            "Show_Definition": "T", "Show_Graphic": "F", "Show_Sentence": "T", "Show_Alphabet": "T"}
            for word, sentence, definition in lesson["words"]])
        with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
            for name in ["ExpCourses.db", "ExpLessons.db", lesson["course"] + "/" + fname]:
                z.write(os.path.join(staging, name), name)


def write_catalogue(content, base_url):
    """The catalogue archive netlessons/netlessons.zip and the packages it names."""
    os.makedirs(os.path.join(content, "netlessons"), exist_ok=True)
    os.makedirs(os.path.join(content, "lessons"), exist_ok=True)
    records = []
    for number, lesson in enumerate(LESSONS, 1):
        _package(os.path.join(content, "lessons", lesson["package"]), lesson, number)
        records.append({"Lesson_Name": lesson["title"], "Http_Address": base_url + "lessons/" + lesson["package"],
                        "Grade Level": lesson["grade"], "Author_Name": lesson["author"],
                        "Author_School": lesson["school"], "Author_State": lesson["state"],
                        "Author_City": lesson["city"]})
    with tempfile.TemporaryDirectory() as staging:
        table = os.path.join(staging, "netlessons.db")
        tableformat.write_table(table, tableformat.catalogue_fields(), records)
        with zipfile.ZipFile(os.path.join(content, "netlessons", "netlessons.zip"), "w", zipfile.ZIP_DEFLATED,
                             compresslevel=9) as z:
            z.write(table, "netlessons.db")


def version_file_text(version, program_line, notes, signed_lines):
    lines = ["Vordana " + version + " is available", version, program_line] + list(notes) + list(signed_lines)
    return "\r\n".join(lines) + "\r\n"


def write_update(content, key, version, program=UPDATE_PROGRAM):
    """The update program vdnpatch.bin and the version file vdnversion.inf
    with its announcement, signed with key."""
    with open(os.path.join(content, "vdnpatch.bin"), "wb") as f:
        f.write(program)
    text = version_file_text(version, "vdnpatch.exe", ["Release notes:", "- new lessons in the catalogue"],
                             vendorsign.announcement_lines(key, version, "vdnpatch.exe", program))
    with open(os.path.join(content, "vdnversion.inf"), "w", newline="") as f:
        f.write(text)
