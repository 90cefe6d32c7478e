#!/usr/bin/env python3
"""The spell check of the issue: the words of docs/issue.md that hunspell's Czech dictionary
knows in no spelling with the letters the font lacks put back (each e, s, c, r, z, y, u, n, t,
d tried as itself and as ě š č ř ž ý ů ň ť ď), and the words of docs/issue.en.md that its
American English dictionary does not know. Names, file names and English in the Czech stand
among them; the list is for a reader to go through, one word a line, with how often it occurs.

    spell_check.py docs/issue.md docs/issue.en.md
"""

import collections
import itertools
import re
import subprocess
import sys

# The letters the font lacks, each under the letter written in its place.
RESTORED = {'e': 'eě', 's': 'sš', 'c': 'cč', 'r': 'rř', 'z': 'zž', 'y': 'yý', 'u': 'uů',
            'n': 'nň', 't': 'tť', 'd': 'dď', 'E': 'EĚ', 'S': 'SŠ', 'C': 'CČ', 'R': 'RŘ',
            'Z': 'ZŽ', 'Y': 'YÝ', 'U': 'UŮ', 'N': 'NŇ', 'T': 'TŤ', 'D': 'DĎ'}
# Words with more spellings than this are reported without trying them all.
MOST_SPELLINGS = 1 << 14
WORD = re.compile(r"[^\W\d_]+(?:'[^\W\d_]+)?")


def hunspell(dictionary, option, words):
    result = subprocess.run(['hunspell', '-d', dictionary, option], input='\n'.join(words),
                            capture_output=True, text=True, check=True)
    return set(result.stdout.split())


def spellings(word):
    choices = [RESTORED.get(letter, letter) for letter in word]
    count = 1
    for choice in choices:
        count *= len(choice)
    if count > MOST_SPELLINGS:
        return []
    return [''.join(letters) for letters in itertools.product(*choices)]


def czech_unknown(book):
    text = '\n'.join(re.findall(r'````text\n(.*?)````', book, re.S))
    counts = collections.Counter(WORD.findall(text))
    unknown = hunspell('cs_CZ', '-l', sorted(counts))
    tried = {word: spellings(word) for word in unknown}
    known = hunspell('cs_CZ', '-G', sorted({s for words in tried.values() for s in words}))
    return {w: counts[w] for w, s in tried.items() if not any(x in known for x in s)}


def english_unknown(book):
    lines = [l for l in book.splitlines() if not l.startswith(('<img', '#'))]
    counts = collections.Counter(WORD.findall('\n'.join(lines)))
    return {w: counts[w] for w in hunspell('en_US', '-l', sorted(counts))}


def report(title, words):
    print(f'{title}: {len(words)} words')
    for word, count in sorted(words.items(), key=lambda item: (-item[1], item[0])):
        print(f'  {count:4} {word}')


def main(argv):
    if len(argv) != 3:
        sys.stderr.write('usage: spell_check.py docs/issue.md docs/issue.en.md\n')
        return 64
    with open(argv[1], encoding='utf-8') as czech, open(argv[2], encoding='utf-8') as english:
        report(f'{argv[1]}, unknown in Czech with the letters put back',
               czech_unknown(czech.read()))
        report(f'{argv[2]}, unknown in American English', english_unknown(english.read()))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
