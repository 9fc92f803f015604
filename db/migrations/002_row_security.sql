-- A second wall behind the server's own checks: every statement about a class's pupils,
-- results and events sees and writes only the class that the request's token is for. The
-- server sets parade.class_id for each transaction; without it nothing is visible. FORCE makes
-- the owner of the tables (the server's role) subject to it as well.

CREATE FUNCTION parade_current_class() RETURNS bigint STABLE LANGUAGE sql AS $$
  SELECT nullif(current_setting('parade.class_id', true), '')::bigint
$$;

ALTER TABLE pupils ENABLE ROW LEVEL SECURITY;
ALTER TABLE pupils FORCE ROW LEVEL SECURITY;
CREATE POLICY own_class ON pupils
  USING (class_id = parade_current_class()) WITH CHECK (class_id = parade_current_class());

ALTER TABLE results ENABLE ROW LEVEL SECURITY;
ALTER TABLE results FORCE ROW LEVEL SECURITY;
CREATE POLICY own_class ON results
  USING (class_id = parade_current_class()) WITH CHECK (class_id = parade_current_class());

ALTER TABLE events ENABLE ROW LEVEL SECURITY;
ALTER TABLE events FORCE ROW LEVEL SECURITY;
CREATE POLICY own_class ON events
  USING (class_id = parade_current_class()) WITH CHECK (class_id = parade_current_class());
