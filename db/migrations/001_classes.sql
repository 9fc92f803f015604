-- The classes, the devices signed in to them, and each class's log: its pupils, its results
-- and the events that numbered them. The shapes are the programs' own: a name as the register
-- holds it, a result record of ten bytes each in its range, answer-log lines of their form.

CREATE TABLE classes (
  id bigserial PRIMARY KEY,
  code text NOT NULL UNIQUE CHECK (code ~ '^[a-z0-9][a-z0-9-]{0,31}$'),
  password_hash text NOT NULL CHECK (password_hash LIKE '$argon2id$%'),
  last_seq bigint NOT NULL DEFAULT 0 CHECK (last_seq >= 0),
  created timestamptz NOT NULL DEFAULT now()
);

-- A device holds a token for one class; only a hash of it is kept.
CREATE TABLE devices (
  token_hash text PRIMARY KEY CHECK (token_hash ~ '^[0-9a-f]{64}$'),
  id uuid NOT NULL UNIQUE,
  class_id bigint NOT NULL REFERENCES classes ON DELETE CASCADE,
  signed_in timestamptz NOT NULL DEFAULT now()
);

CREATE TABLE pupils (
  class_id bigint NOT NULL REFERENCES classes ON DELETE CASCADE,
  id uuid NOT NULL,
  name text NOT NULL CHECK (char_length(name) BETWEEN 1 AND 17 AND name ~ '^[A-Z]([A-Z ]*[A-Z])?$'),
  added timestamp NOT NULL,
  deleted timestamp,
  device uuid NOT NULL,
  PRIMARY KEY (class_id, id)
);

-- Month, day, year, minutes, seconds, game 1..7, three counts, j or n.
CREATE FUNCTION parade_valid_record(record bytea) RETURNS boolean
IMMUTABLE STRICT LANGUAGE sql AS $$
  SELECT CASE WHEN octet_length(record) <> 10 THEN false ELSE
    get_byte(record, 0) BETWEEN 1 AND 12 AND get_byte(record, 1) BETWEEN 1 AND 31 AND
    get_byte(record, 2) BETWEEN 0 AND 99 AND get_byte(record, 3) BETWEEN 0 AND 59 AND
    get_byte(record, 4) BETWEEN 0 AND 59 AND get_byte(record, 5) BETWEEN 1 AND 7 AND
    get_byte(record, 9) IN (106, 110)
  END
$$;

CREATE FUNCTION parade_valid_answer_log(lines text[]) RETURNS boolean
IMMUTABLE STRICT LANGUAGE sql AS $$
  SELECT coalesce(array_length(lines, 1), 0) <= 2000 AND coalesce(array_ndims(lines), 1) = 1 AND
    NOT EXISTS (SELECT 1 FROM unnest(lines) AS line
                WHERE line IS NULL OR char_length(line) > 80 OR line !~
                  '^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} [1-7] [A-Za-z0-9-]+(\+[A-Za-z0-9-]+)? (goed|fout)$')
$$;

CREATE TABLE results (
  class_id bigint NOT NULL,
  id uuid NOT NULL,
  pupil_id uuid NOT NULL,
  record bytea NOT NULL CHECK (parade_valid_record(record)),
  answer_log text[] NOT NULL DEFAULT '{}' CHECK (parade_valid_answer_log(answer_log)),
  written timestamp NOT NULL,
  device uuid NOT NULL,
  PRIMARY KEY (class_id, id),
  FOREIGN KEY (class_id, pupil_id) REFERENCES pupils (class_id, id) ON DELETE CASCADE
);

-- The order of the class: seq counts up per class, one at a time under the class's row lock,
-- so that a device that has seen seq N has seen every event before it.
CREATE TABLE events (
  class_id bigint NOT NULL REFERENCES classes ON DELETE CASCADE,
  seq bigint NOT NULL CHECK (seq > 0),
  id uuid NOT NULL,
  kind text NOT NULL CHECK (kind IN ('pupil_added', 'pupil_deleted', 'all_deleted', 'result')),
  pupil_id uuid,
  at timestamp NOT NULL,
  device uuid NOT NULL,
  received timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (class_id, seq),
  UNIQUE (class_id, id),
  CHECK ((kind = 'all_deleted') = (pupil_id IS NULL)),
  FOREIGN KEY (class_id, pupil_id) REFERENCES pupils (class_id, id) ON DELETE CASCADE
);
