// The codes pupils copy at the end of a round, decoded in the teacher's browser with no network:
// the same reading of the same code as the program's --decode, to the character, which the
// program's tests check against it. Under node it reads codes from its standard input and
// writes their CSV, each refused code's message on its standard error.
(function (root) {
  'use strict';

  // Crockford's base 32, without I, L, O and U.
  const ALPHABET = '0123456789ABCDEFGHJKMNPQRSTVWXYZ';
  const QUESTIONS = 10;
  const PAYLOAD = 11;
  const CHARACTERS = PAYLOAD + 1;
  const DAYS = 2922;
  const EPOCH = Date.UTC(2026, 0, 1);
  const PRACTICE_KINDS = 9;
  const READING_KINDS = PRACTICE_KINDS + 1;
  const CONNECTION_KINDS = 8;
  const PRACTICE_STATES = 2n + BigInt(PRACTICE_KINDS);
  const CONNECTION_STATES = 2n + BigInt(READING_KINDS) + BigInt(CONNECTION_KINDS - 1);
  const PRACTICE_ROUNDS = PRACTICE_STATES ** BigInt(QUESTIONS);
  const CONNECTION_ROUNDS = CONNECTION_STATES ** BigInt(QUESTIONS);
  const VALUES = (PRACTICE_ROUNDS + CONNECTION_ROUNDS) * BigInt(DAYS) * 2n;

  // The kinds by their index in the code, named as the program's summaries name them: the
  // program's tests compare both lists with its own.
  const READING_NAMES = [
    'そのほか', '10分の1の位がない', '目分量で読んでいない', '目盛りの数を読んだ',
    'ほかの端子の段で読んだ', 'けたのずれ（段か小数点）', 'けたのずれ', 'mAとAの取りちがえ',
    '1目盛りのずれ', '零点調整をしていない',
  ];
  const CONNECTION_NAMES = [
    '正しいつなぎ方', '＋端子と－端子が逆', '電流計を並列につないだ', '電圧計を直列につないだ',
    'ほかの部品をはかった', '２つの部品をまとめてはかった', '導線やスイッチにつないだ',
    '計器のまちがい',
  ];
  const MARKS = ['○', '△', '×'];

  // GF(32) over x^5 + x^2 + 1: the check character makes the code, read as a polynomial at x,
  // come to zero.
  function timesX(a) {
    a <<= 1;
    return a & 32 ? a ^ 0b100101 : a;
  }

  function digitOf(c) {
    const u = c.toUpperCase();
    if (u === 'O') return 0;
    if (u === 'I' || u === 'L') return 1;
    return u.length === 1 ? ALPHABET.indexOf(u) : -1;
  }

  function separator(c) {
    const u = c.charCodeAt(0);
    return c === '-' || (u >= 0x2010 && u <= 0x2015) || u === 0x2212 || u === 0x30fc ||
        /\s/.test(c);
  }

  function refused(typed, why) {
    return { refusal: 'コード「' + typed.trim() + '」は読めません：' + why };
  }

  function questionOf(connection, state) {
    if (state === 0) return { mark: 0, reading: -1, connection: 0 };
    if (state === 1) return { mark: 1, reading: -1, connection: 0 };
    const kind = state - 2;
    if (connection && kind >= READING_KINDS)
      return { mark: 2, reading: -1, connection: kind - READING_KINDS + 1 };
    return { mark: 2, reading: kind, connection: 0 };
  }

  function decode(typed) {
    const text = typed.normalize('NFKC');
    const digits = [];
    for (let i = 0; i < text.length; ++i) {
      const c = text[i];
      if (separator(c)) continue;
      const d = digitOf(c);
      if (d < 0) return refused(typed, '「' + c + '」はコードに使わない文字です。');
      digits.push(d);
    }
    if (digits.length !== CHARACTERS)
      return refused(typed, 'コードは' + CHARACTERS + '文字ですが、' + digits.length + '文字あります。');
    let h = 0;
    for (const d of digits) h = timesX(h) ^ d;
    if (h !== 0) return refused(typed, '打ちまちがいがあります（確かめの文字が合いません）。');
    let value = 0n;
    for (let i = 0; i < PAYLOAD; ++i) value = value * 32n + BigInt(digits[i]);
    if (value >= VALUES) return refused(typed, 'この練習ソフトが作るコードではありません。');
    const result = {};
    result.ammeter = value % 2n === 1n;
    value /= 2n;
    result.day = Number(value % BigInt(DAYS));
    let round = value / BigInt(DAYS);
    result.connection = round >= PRACTICE_ROUNDS;
    if (result.connection) round -= PRACTICE_ROUNDS;
    const states = result.connection ? CONNECTION_STATES : PRACTICE_STATES;
    result.questions = [];
    for (let q = 0; q < QUESTIONS; ++q) {
      result.questions.push(questionOf(result.connection, Number(round % states)));
      round /= states;
    }
    result.code = '';
    for (let i = 0; i < CHARACTERS; ++i) {
      if (i > 0 && i % 4 === 0) result.code += '-';
      result.code += ALPHABET[digits[i]];
    }
    return { result };
  }

  // A code, or a pupil's whole pasted line, whose code is what follows コード.
  function codeIn(text) {
    const at = text.lastIndexOf('コード');
    return (at < 0 ? text : text.slice(at + 3)).trim();
  }

  function counts(r) {
    const c = { marks: [0, 0, 0], reading: new Array(READING_KINDS).fill(0),
      connection: new Array(CONNECTION_KINDS).fill(0) };
    for (const q of r.questions) {
      ++c.marks[q.mark];
      if (q.reading >= 0) ++c.reading[q.reading];
      if (q.connection > 0) ++c.connection[q.connection];
    }
    return c;
  }

  function dateOf(day) {
    return new Date(EPOCH + day * 86400000).toISOString().slice(0, 10);
  }

  function activityName(r) { return r.connection ? 'つなぎ方の練習' : '読み方の練習'; }
  function instrumentName(r) { return r.ammeter ? '電流計' : '電圧計'; }

  // The kinds of reading in the summary's order: the named ones first, the unnamed one last.
  const READING_ORDER = [...Array(READING_KINDS).keys()].map((i) => (i + 1) % READING_KINDS);

  function mistakes(r) {
    const c = counts(r);
    const kinds = [];
    for (let k = 1; k < CONNECTION_KINDS; ++k)
      if (c.connection[k] > 0) kinds.push(CONNECTION_NAMES[k] + ' ' + c.connection[k] + '問');
    for (const k of READING_ORDER)
      if (c.reading[k] > 0) kinds.push(READING_NAMES[k] + ' ' + c.reading[k] + '問');
    return kinds.length ? kinds.join('、') : 'なし';
  }

  function header() {
    const h = ['コード', '日付', '練習', '計器', '○', '△', '×'];
    for (let q = 1; q <= QUESTIONS; ++q) h.push('問題' + q);
    return h.concat(CONNECTION_NAMES.slice(1), READING_ORDER.map((k) => READING_NAMES[k]));
  }

  function fields(r) {
    const c = counts(r);
    return [r.code, dateOf(r.day), activityName(r), instrumentName(r)]
      .concat(c.marks.map(String), r.questions.map((q) => MARKS[q.mark]),
        c.connection.slice(1).map(String), READING_ORDER.map((k) => String(c.reading[k])));
  }

  function csvField(text) {
    return /[",\n]/.test(text) ? '"' + text.replace(/"/g, '""') + '"' : text;
  }

  function csv(results) {
    return [header()].concat(results.map(fields))
      .map((row) => row.map(csvField).join(',') + '\n').join('');
  }

  // Every non-blank line of `text` decoded, in its order.
  function decodeLines(text) {
    return text.split('\n').map(codeIn).filter((line) => line !== '').map(decode);
  }

  const api = { decode, codeIn, csv, decodeLines, counts, dateOf, activityName, instrumentName,
    mistakes, MARKS, READING_NAMES, CONNECTION_NAMES };
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = api;
    if (require.main === module) {
      const input = require('fs').readFileSync(0, 'utf8');
      const decoded = decodeLines(input);
      for (const d of decoded) if (d.refusal) process.stderr.write(d.refusal + '\n');
      process.stdout.write(csv(decoded.filter((d) => d.result).map((d) => d.result)));
      process.exitCode = decoded.some((d) => d.refusal) ? 1 : 0;
    }
  } else {
    root.resultCodes = api;
  }
})(this);
