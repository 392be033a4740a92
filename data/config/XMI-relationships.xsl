<?xml version="1.0" encoding="UTF-8"?>
<!--
  Relationships of the XMI conversion: association, generalization and dependency nodes, the connections
  of the related elements, and transitions. Every template takes $diagram: empty for the model tree, or the
  id of the diagram whose views are being written, in which case ids get the diagram's prefix and only
  relationships drawn on that diagram are written.
  These templates run for every relationship of a model, so they compute with select expressions where
  they can: a variable built from content is a small document of its own.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <!-- ============================================================ ids and references -->

  <!--
    The id a connection uses for element $id: its view when $diagram shows it, else the element. A
    feature (some exporters let dependencies join operations and attributes) stands for its owner.
  -->
  <xsl:template name="ref">
    <xsl:param name="diagram"/>
    <xsl:param name="id"/>
    <!-- association ends always join classifiers: they skip the look-up -->
    <xsl:param name="features" select="true()"/>
    <xsl:variable name="owner"
      select="key('id', $id)[$features][local-name()='Attribute' or local-name()='Operation' or local-name()='Method'
              or local-name()='EnumerationLiteral'][1]/ancestor::*[@xmi.id][not(local-name()='Operation' or local-name()='Method')][1]/@xmi.id"/>
    <xsl:variable name="target" select="concat(substring($id, 1, string-length($id) * not($owner)), $owner)"/>
    <xsl:choose>
      <xsl:when test="$diagram != '' and key('viewIn', concat($diagram, '&#10;', $target))">
        <xsl:value-of select="concat($diagram, '/', $target)"/>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$target"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- ============================================================ kinds of dependency -->

  <xsl:template name="stereotype-names">
    <xsl:for-each select="@stereotype">
      <xsl:value-of select="concat('|', (key('id', .)/@name | .)[1], '|')"/>
    </xsl:for-each>
    <xsl:for-each select="*[local-name()='ModelElement.stereotype']/*">
      <xsl:text>|</xsl:text>
      <xsl:choose>
        <xsl:when test="@name | key('id', @xmi.idref)/@name"><xsl:value-of select="(@name | key('id', @xmi.idref)/@name)[1]"/></xsl:when>
        <xsl:otherwise>
          <!-- a stereotype of another file, known by the path the exporter recorded -->
          <xsl:call-template name="last-segment">
            <xsl:with-param name="text" select="*[local-name()='XMI.extension']/*[local-name()='referentPath']/@xmi.value"/>
            <xsl:with-param name="separator" select="'::'"/>
          </xsl:call-template>
        </xsl:otherwise>
      </xsl:choose>
      <xsl:text>|</xsl:text>
    </xsl:for-each>
  </xsl:template>

  <!-- Node type of a dependency-like relationship. -->
  <xsl:template name="dependency-type">
    <xsl:variable name="ln" select="local-name()"/>
    <xsl:variable name="stereotypes"><xsl:call-template name="stereotype-names"/></xsl:variable>
    <xsl:variable name="eaType" select="string(*[local-name()='ModelElement.taggedValue']/*[@tag='ea_type']/@value)"/>
    <xsl:variable name="name" select="translate(normalize-space(@name), $upperCase, $lowerCase)"/>
    <xsl:choose>
      <xsl:when test="$ln = 'Include' or $ln = 'Extend'"><xsl:value-of select="$ln"/></xsl:when>
      <xsl:when test="$ln = 'Binding' or $ln = 'Usage' or $ln = 'Permission'"><xsl:value-of select="$ln"/></xsl:when>
      <xsl:when test="contains($stereotypes, '|include|') or $name = '&lt;&lt;include&gt;&gt;' or $name = '«include»'">Include</xsl:when>
      <xsl:when test="contains($stereotypes, '|extend|') or $name = '&lt;&lt;extend&gt;&gt;' or $name = '«extend»'">Extend</xsl:when>
      <xsl:when test="contains($stereotypes, '|realize|') or $eaType = 'Realisation' or $eaType = 'Realization'">Realization</xsl:when>
      <xsl:when test="$eaType = 'Usage'">Usage</xsl:when>
      <xsl:otherwise><xsl:value-of select="$ln"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Role names of the two sides, for the relationship node's own connections. -->
  <xsl:template name="source-role">
    <xsl:param name="type"/>
    <xsl:choose>
      <xsl:when test="$type = 'Include'">Base</xsl:when>
      <xsl:when test="$type = 'Extend'">Extension</xsl:when>
      <xsl:otherwise>Client</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="target-role">
    <xsl:param name="type"/>
    <xsl:choose>
      <xsl:when test="$type = 'Include'">Addition</xsl:when>
      <xsl:when test="$type = 'Extend'">Base</xsl:when>
      <xsl:otherwise>Supplier</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Type of the direct connection from the target back to the source. -->
  <xsl:template name="reverse-type">
    <xsl:param name="type"/>
    <xsl:choose>
      <xsl:when test="$type = 'Include'">Included by</xsl:when>
      <xsl:when test="$type = 'Extend'">Extended by</xsl:when>
      <xsl:when test="$type = 'Realization'">Realized by</xsl:when>
      <xsl:when test="$type = 'Generalization'">Specialization</xsl:when>
      <xsl:otherwise><xsl:value-of select="concat($type, ' from')"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- ============================================================ relationship nodes -->

  <xsl:template name="association-node">
    <xsl:param name="diagram" select="''"/>
    <xsl:variable name="ends" select="*[local-name()='Association.connection' or local-name()='Link.connection']/*"/>
    <node id="{concat($diagram, substring('/', 1, number($diagram != '')), @xmi.id)}" type="Association" relationshipNode="true">
      <xsl:call-template name="name-attribute"/>
      <xsl:if test="$fullRelationships">
        <xsl:call-template name="stereotypes"/>
        <xsl:call-template name="notes"/>
      </xsl:if>
      <xsl:call-template name="association-ends">
        <xsl:with-param name="diagram" select="$diagram"/>
      </xsl:call-template>
      <xsl:choose>
        <xsl:when test="not($fullRelationships)"/>
        <xsl:when test="$diagram != ''">
          <xsl:call-template name="midpoint">
            <xsl:with-param name="diagram" select="$diagram"/>
            <xsl:with-param name="first" select="string(($ends[1]/@type | $ends[1]/@participant | $ends[1]/@instance
                                                 | $ends[1]/*[local-name()='AssociationEnd.participant' or local-name()='AssociationEnd.type' or local-name()='LinkEnd.instance']/*/@*[name() = 'xmi.idref' or name() = 'xmi.id'])[1])"/>
            <xsl:with-param name="second" select="string(($ends[2]/@type | $ends[2]/@participant | $ends[2]/@instance
                                                  | $ends[2]/*[local-name()='AssociationEnd.participant' or local-name()='AssociationEnd.type' or local-name()='LinkEnd.instance']/*/@*[name() = 'xmi.idref' or name() = 'xmi.id'])[1])"/>
          </xsl:call-template>
        </xsl:when>
        <xsl:otherwise>
          <xsl:call-template name="shown-on"/>
        </xsl:otherwise>
      </xsl:choose>
    </node>
  </xsl:template>

  <!-- The connectionEnd elements of the context association (or association class). -->
  <xsl:template name="association-ends">
    <xsl:param name="diagram"/>
    <xsl:variable name="prefix" select="concat($diagram, substring('/', 1, number($diagram != '')))"/>
    <xsl:variable name="ends" select="*[local-name()='Association.connection' or local-name()='Link.connection']/*"/>
    <xsl:variable name="navigableCount" select="count($ends[@isNavigable = 'true' or *[local-name()='AssociationEnd.isNavigable']/@xmi.value = 'true'])"/>
    <!-- a view's placeholder: its ends need only exist, the association in the model tree has the details -->
    <xsl:for-each select="$ends[not($fullRelationships) and $diagram != '']">
      <connectionEnd id="{$prefix}{concat(@xmi.id, substring(concat(../../@xmi.id, '/end', count(preceding-sibling::*) + 1), 1, 1000 * not(@xmi.id)))}"/>
    </xsl:for-each>
    <xsl:for-each select="$ends[$fullRelationships or $diagram = '']">
      <xsl:variable name="navigable" select="@isNavigable = 'true' or *[local-name()='AssociationEnd.isNavigable']/@xmi.value = 'true'"/>
      <xsl:variable name="participant" select="string((@type | @participant | @instance
                                               | *[local-name()='AssociationEnd.participant' or local-name()='AssociationEnd.type'
                                                   or local-name()='LinkEnd.instance']/*/@*[name() = 'xmi.idref' or name() = 'xmi.id'])[1])"/>
      <!-- EA writes ends without an id -->
      <xsl:variable name="endId" select="concat(@xmi.id, substring(concat(../../@xmi.id, '/end', count(preceding-sibling::*) + 1),
                                         1, 1000 * not(@xmi.id)))"/>
      <!-- an exporter that writes the multiplicity where the role name belongs ("1..*") -->
      <xsl:variable name="nameIsMultiplicity" select="normalize-space(@name) != '' and translate(normalize-space(@name), '0123456789.*', '') = ''
                                                      and not(@multiplicity) and not(*[local-name()='AssociationEnd.multiplicity'])"/>
      <xsl:variable name="role" select="normalize-space(substring(@name, 1, string-length(@name) * not($nameIsMultiplicity)))"/>
      <connectionEnd id="{$prefix}{$endId}">
        <xsl:if test="$fullRelationships">
          <xsl:attribute name="href">
            <xsl:call-template name="ref">
              <xsl:with-param name="diagram" select="$diagram"/>
              <xsl:with-param name="id" select="$participant"/>
              <xsl:with-param name="features" select="false()"/>
            </xsl:call-template>
          </xsl:attribute>
        </xsl:if>
        <xsl:choose>
          <xsl:when test="@multiplicity">
            <xsl:attribute name="multiplicity"><xsl:value-of select="@multiplicity"/></xsl:attribute>
          </xsl:when>
          <xsl:when test="$nameIsMultiplicity">
            <xsl:attribute name="multiplicity"><xsl:value-of select="normalize-space(@name)"/></xsl:attribute>
          </xsl:when>
          <xsl:when test="*[local-name()='AssociationEnd.multiplicity']">
            <xsl:variable name="multiplicity">
              <xsl:call-template name="multiplicity">
                <xsl:with-param name="owner" select="."/>
                <xsl:with-param name="property" select="'AssociationEnd.multiplicity'"/>
              </xsl:call-template>
            </xsl:variable>
            <xsl:if test="$multiplicity != ''">
              <xsl:attribute name="multiplicity"><xsl:value-of select="$multiplicity"/></xsl:attribute>
            </xsl:if>
          </xsl:when>
        </xsl:choose>
        <xsl:if test="@aggregation">
          <xsl:attribute name="aggregation"><xsl:value-of select="@aggregation"/></xsl:attribute>
        </xsl:if>
        <xsl:attribute name="navigable">
          <xsl:choose>
            <xsl:when test="$navigable">True</xsl:when>
            <xsl:otherwise>False</xsl:otherwise>
          </xsl:choose>
        </xsl:attribute>
        <xsl:attribute name="direction">
          <xsl:choose>
            <xsl:when test="$navigableCount != 1 or count($ends) != 2">both</xsl:when>
            <xsl:when test="$navigable">to</xsl:when>
            <xsl:otherwise>from</xsl:otherwise>
          </xsl:choose>
        </xsl:attribute>
        <xsl:if test="$role != ''">
          <xsl:attribute name="role"><xsl:value-of select="$role"/></xsl:attribute>
        </xsl:if>
      </connectionEnd>
      <xsl:if test="$role != '' and $fullRelationships">
        <attribute name="{normalize-space(concat('Role ', $role, ' of ', key('id', $participant)[1]/@name))}" type="Diagram text"/>
      </xsl:if>
    </xsl:for-each>
  </xsl:template>

  <!--
    A generalization or dependency as XMI2.xsl needs it when it is not kept as a node: its id alone,
    so that the connections that lead to it are dropped with it.
  -->
  <xsl:template name="relationship-placeholder">
    <xsl:param name="diagram" select="''"/>
    <xsl:param name="type"/>
    <node id="{concat($diagram, substring('/', 1, number($diagram != '')), @xmi.id)}" type="{$type}" relationshipNode="true"/>
  </xsl:template>

  <xsl:template name="generalization-node">
    <xsl:param name="diagram" select="''"/>
    <xsl:variable name="parents" select="@parent | @supertype | *[local-name()='Generalization.parent' or local-name()='Generalization.supertype']/*/@xmi.idref"/>
    <xsl:variable name="children" select="@child | @subtype | *[local-name()='Generalization.child' or local-name()='Generalization.subtype']/*/@xmi.idref"/>
    <node id="{concat($diagram, substring('/', 1, number($diagram != '')), @xmi.id)}" type="Generalization" relationshipNode="true">
      <xsl:call-template name="name-attribute"/>
      <xsl:call-template name="stereotypes"/>
      <xsl:call-template name="notes"/>
      <xsl:for-each select="$parents">
        <connection relationship="Generalization of">
          <xsl:attribute name="href">
            <xsl:call-template name="ref"><xsl:with-param name="diagram" select="$diagram"/><xsl:with-param name="id" select="string(.)"/></xsl:call-template>
          </xsl:attribute>
        </connection>
      </xsl:for-each>
      <xsl:for-each select="$children">
        <connection relationship="Specialized by">
          <xsl:attribute name="href">
            <xsl:call-template name="ref"><xsl:with-param name="diagram" select="$diagram"/><xsl:with-param name="id" select="string(.)"/></xsl:call-template>
          </xsl:attribute>
        </connection>
      </xsl:for-each>
      <xsl:choose>
        <xsl:when test="$diagram != ''">
          <xsl:call-template name="midpoint">
            <xsl:with-param name="diagram" select="$diagram"/>
            <xsl:with-param name="first" select="string($parents[1])"/>
            <xsl:with-param name="second" select="string($children[1])"/>
          </xsl:call-template>
        </xsl:when>
        <xsl:otherwise>
          <xsl:call-template name="shown-on"/>
        </xsl:otherwise>
      </xsl:choose>
    </node>
  </xsl:template>

  <xsl:template name="dependency-node">
    <xsl:param name="diagram" select="''"/>
    <xsl:variable name="type"><xsl:call-template name="dependency-type"/></xsl:variable>
    <xsl:variable name="sources" select="@client | *[local-name()='Dependency.client']/*/@xmi.idref
                                         | self::*[local-name()='Include']/@base | *[local-name()='Include.base']/*/@xmi.idref
                                         | @extension | *[local-name()='Extend.extension']/*/@xmi.idref"/>
    <xsl:variable name="targets" select="@supplier | *[local-name()='Dependency.supplier']/*/@xmi.idref
                                         | @addition | *[local-name()='Include.addition']/*/@xmi.idref
                                         | self::*[local-name()='Extend']/@base | *[local-name()='Extend.base']/*/@xmi.idref"/>
    <xsl:variable name="sourceRole"><xsl:call-template name="source-role"><xsl:with-param name="type" select="$type"/></xsl:call-template></xsl:variable>
    <xsl:variable name="targetRole"><xsl:call-template name="target-role"><xsl:with-param name="type" select="$type"/></xsl:call-template></xsl:variable>
    <node id="{concat($diagram, substring('/', 1, number($diagram != '')), @xmi.id)}" type="{$type}" relationshipNode="true">
      <xsl:call-template name="name-attribute"/>
      <xsl:call-template name="stereotypes"/>
      <xsl:call-template name="notes"/>
      <xsl:for-each select="$sources">
        <connection relationship="{$sourceRole}">
          <xsl:attribute name="href">
            <xsl:call-template name="ref"><xsl:with-param name="diagram" select="$diagram"/><xsl:with-param name="id" select="string(.)"/></xsl:call-template>
          </xsl:attribute>
        </connection>
      </xsl:for-each>
      <xsl:for-each select="$targets">
        <connection relationship="{$targetRole}">
          <xsl:attribute name="href">
            <xsl:call-template name="ref"><xsl:with-param name="diagram" select="$diagram"/><xsl:with-param name="id" select="string(.)"/></xsl:call-template>
          </xsl:attribute>
        </connection>
      </xsl:for-each>
      <xsl:choose>
        <xsl:when test="$diagram != ''">
          <xsl:call-template name="midpoint">
            <xsl:with-param name="diagram" select="$diagram"/>
            <xsl:with-param name="first" select="string($sources[1])"/>
            <xsl:with-param name="second" select="string($targets[1])"/>
          </xsl:call-template>
        </xsl:when>
        <xsl:otherwise>
          <xsl:call-template name="shown-on"/>
        </xsl:otherwise>
      </xsl:choose>
    </node>
  </xsl:template>

  <!-- ============================================================ connections of related elements -->

  <!--
    Context: a model element. Its connections to the relationships it takes part in, with the direct
    connections XMI2.xsl uses instead, and its transitions. In a view only what the diagram draws counts.
  -->
  <xsl:template name="element-connections">
    <xsl:param name="diagram" select="''"/>
    <xsl:variable name="id" select="string(@xmi.id)"/>
    <xsl:if test="$id != ''">
      <!-- in a view, only the relationships the diagram draws; looked up before anything else -->
      <xsl:variable name="refs" select="key('refs', $id)[$diagram = '' or key('viewIn', concat($diagram, '&#10;', @xmi.id))]
                                        [count(. | key('id', @xmi.id)[1]) = 1]"/>
      <xsl:for-each select="$refs[contains('|Association|AssociationRole|Link|AssociationClass|', concat('|', local-name(), '|'))]
                            /*[local-name()='Association.connection' or local-name()='Link.connection']
                            /*[@type = $id or @participant = $id or @instance = $id
                               or *[local-name()='AssociationEnd.participant' or local-name()='AssociationEnd.type'
                                    or local-name()='LinkEnd.instance']/*/@*[name() = 'xmi.idref' or name() = 'xmi.id'] = $id]">
        <xsl:call-template name="relationship-connection">
          <xsl:with-param name="diagram" select="$diagram"/>
          <xsl:with-param name="kind" select="'end'"/>
        </xsl:call-template>
      </xsl:for-each>
      <xsl:for-each select="$refs[local-name() = 'Generalization']">
        <xsl:if test="@child = $id or @subtype = $id or *[local-name()='Generalization.child' or local-name()='Generalization.subtype']/*/@xmi.idref = $id">
          <xsl:call-template name="relationship-connection">
            <xsl:with-param name="diagram" select="$diagram"/>
            <xsl:with-param name="kind" select="'child'"/>
          </xsl:call-template>
        </xsl:if>
        <xsl:if test="@parent = $id or @supertype = $id or *[local-name()='Generalization.parent' or local-name()='Generalization.supertype']/*/@xmi.idref = $id">
          <xsl:call-template name="relationship-connection">
            <xsl:with-param name="diagram" select="$diagram"/>
            <xsl:with-param name="kind" select="'parent'"/>
          </xsl:call-template>
        </xsl:if>
      </xsl:for-each>
      <xsl:for-each select="$refs[contains('|Dependency|Abstraction|Usage|Permission|Binding|Include|Extend|', concat('|', local-name(), '|'))]">
        <xsl:variable name="ln" select="local-name()"/>
        <xsl:if test="($ln != 'Include' and $ln != 'Extend' and (@client = $id or *[local-name()='Dependency.client']/*/@xmi.idref = $id))
                      or ($ln = 'Include' and (@base = $id or *[local-name()='Include.base']/*/@xmi.idref = $id))
                      or ($ln = 'Extend' and (@extension = $id or *[local-name()='Extend.extension']/*/@xmi.idref = $id))">
          <xsl:call-template name="relationship-connection">
            <xsl:with-param name="diagram" select="$diagram"/>
            <xsl:with-param name="kind" select="'source'"/>
          </xsl:call-template>
        </xsl:if>
        <xsl:if test="($ln != 'Include' and $ln != 'Extend' and (@supplier = $id or *[local-name()='Dependency.supplier']/*/@xmi.idref = $id))
                      or ($ln = 'Include' and (@addition = $id or *[local-name()='Include.addition']/*/@xmi.idref = $id))
                      or ($ln = 'Extend' and (@base = $id or *[local-name()='Extend.base']/*/@xmi.idref = $id))">
          <xsl:call-template name="relationship-connection">
            <xsl:with-param name="diagram" select="$diagram"/>
            <xsl:with-param name="kind" select="'target'"/>
          </xsl:call-template>
        </xsl:if>
      </xsl:for-each>
      <xsl:for-each select="$refs[local-name() = 'Transition']">
        <xsl:if test="@source = $id or *[local-name()='Transition.source']/*/@xmi.idref = $id">
          <xsl:call-template name="relationship-connection">
            <xsl:with-param name="diagram" select="$diagram"/>
            <xsl:with-param name="kind" select="'outgoing'"/>
          </xsl:call-template>
        </xsl:if>
        <xsl:if test="@target = $id or *[local-name()='Transition.target']/*/@xmi.idref = $id">
          <xsl:call-template name="relationship-connection">
            <xsl:with-param name="diagram" select="$diagram"/>
            <xsl:with-param name="kind" select="'incoming'"/>
          </xsl:call-template>
        </xsl:if>
      </xsl:for-each>
    </xsl:if>
  </xsl:template>

  <xsl:template name="relationship-connection">
    <xsl:param name="diagram"/>
    <xsl:param name="kind"/>
    <xsl:variable name="prefix" select="concat($diagram, substring('/', 1, number($diagram != '')))"/>
    <xsl:choose>
      <xsl:when test="$kind = 'end'">
        <xsl:variable name="association" select="../.."/>
        <xsl:variable name="binary" select="count(../*) = 2 and local-name($association) != 'AssociationClass'"/>
        <xsl:variable name="endId" select="concat(@xmi.id, substring(concat($association/@xmi.id, '/end', count(preceding-sibling::*) + 1),
                                           1, 1000 * not(@xmi.id)))"/>
        <!-- the near end of a binary association, else the association itself -->
        <connection relationship="Association"
                    href="{concat($prefix, substring($endId, 1, 1000 * $binary), substring($association/@xmi.id, 1, 1000 * not($binary)))}">
          <!-- A view's placeholder of the association has no end details: the directs then name the
               ends of the association in the model tree, which has them. -->
          <xsl:variable name="endPrefix" select="substring($prefix, 1, 1000 * $fullRelationships)"/>
          <xsl:for-each select="../*[count(. | current()) != 1]">
            <direct relationship="Association"
                    end="{$endPrefix}{concat(@xmi.id, substring(concat($association/@xmi.id, '/end', count(preceding-sibling::*) + 1), 1, 1000 * not(@xmi.id)))}">
              <xsl:if test="not($fullRelationships) and $prefix != '' and $binary">
                <xsl:attribute name="near"><xsl:value-of select="$endId"/></xsl:attribute>
              </xsl:if>
              <!-- as the "ref" template makes it for a classifier, in one expression: this runs for every
                   end of every association of every element and view -->
              <xsl:variable name="target" select="string((@type | @participant | @instance
                                                  | *[local-name()='AssociationEnd.participant' or local-name()='AssociationEnd.type'
                                                      or local-name()='LinkEnd.instance']/*/@*[name() = 'xmi.idref' or name() = 'xmi.id'])[1])"/>
              <xsl:attribute name="href">
                <xsl:value-of select="concat(substring(concat($diagram, '/'), 1, 1000 * ($diagram != '' and boolean(key('viewIn', concat($diagram, '&#10;', $target))))), $target)"/>
              </xsl:attribute>
            </direct>
          </xsl:for-each>
          <xsl:if test="local-name($association) = 'AssociationClass'">
            <direct href="{$prefix}{$association/@xmi.id}" relationship="Association class"/>
          </xsl:if>
        </connection>
      </xsl:when>
      <xsl:when test="$kind = 'child' or $kind = 'parent'">
        <xsl:variable name="type">
          <xsl:choose>
            <xsl:when test="$kind = 'child'">Generalization</xsl:when>
            <xsl:otherwise>Specialization</xsl:otherwise>
          </xsl:choose>
        </xsl:variable>
        <xsl:variable name="others" select="self::*[$kind = 'child']/@parent | self::*[$kind = 'child']/@supertype
                                | self::*[$kind = 'child']/*[local-name()='Generalization.parent' or local-name()='Generalization.supertype']/*/@xmi.idref
                                | self::*[$kind = 'parent']/@child | self::*[$kind = 'parent']/@subtype
                                | self::*[$kind = 'parent']/*[local-name()='Generalization.child' or local-name()='Generalization.subtype']/*/@xmi.idref"/>
        <!-- a connection to a generalization node is named by its type alone: the type names the other
             side; only the direct connections are kept when the node is not -->
        <connection href="{$prefix}{@xmi.id}" relationship="{normalize-space(concat($type, ' ', key('id', string($others[1][$fullRelationships]))[1]/@name))}">
          <xsl:for-each select="$others">
            <direct relationship="{$type}">
              <xsl:attribute name="href"><xsl:call-template name="ref"><xsl:with-param name="diagram" select="$diagram"/><xsl:with-param name="id" select="string(.)"/></xsl:call-template></xsl:attribute>
            </direct>
          </xsl:for-each>
        </connection>
      </xsl:when>
      <xsl:when test="$kind = 'source' or $kind = 'target'">
        <xsl:variable name="type"><xsl:call-template name="dependency-type"/></xsl:variable>
        <xsl:variable name="role">
          <xsl:choose>
            <xsl:when test="not($fullRelationships)"/>
            <xsl:when test="$kind = 'source'"><xsl:call-template name="source-role"><xsl:with-param name="type" select="$type"/></xsl:call-template></xsl:when>
            <xsl:otherwise><xsl:call-template name="target-role"><xsl:with-param name="type" select="$type"/></xsl:call-template></xsl:otherwise>
          </xsl:choose>
        </xsl:variable>
        <xsl:variable name="directType">
          <xsl:choose>
            <xsl:when test="$kind = 'source'"><xsl:value-of select="$type"/></xsl:when>
            <xsl:otherwise><xsl:call-template name="reverse-type"><xsl:with-param name="type" select="$type"/></xsl:call-template></xsl:otherwise>
          </xsl:choose>
        </xsl:variable>
        <connection href="{$prefix}{@xmi.id}" relationship="{concat($role, ' of')}">
          <xsl:for-each select="self::*[$kind = 'source']/@supplier | self::*[$kind = 'source']/*[local-name()='Dependency.supplier']/*/@xmi.idref
                                | self::*[$kind = 'source']/@addition | self::*[$kind = 'source']/*[local-name()='Include.addition']/*/@xmi.idref
                                | self::*[$kind = 'source'][local-name()='Extend']/@base | self::*[$kind = 'source']/*[local-name()='Extend.base']/*/@xmi.idref
                                | self::*[$kind = 'target']/@client | self::*[$kind = 'target']/*[local-name()='Dependency.client']/*/@xmi.idref
                                | self::*[$kind = 'target'][local-name()='Include']/@base | self::*[$kind = 'target']/*[local-name()='Include.base']/*/@xmi.idref
                                | self::*[$kind = 'target']/@extension | self::*[$kind = 'target']/*[local-name()='Extend.extension']/*/@xmi.idref">
            <direct relationship="{$directType}">
              <xsl:attribute name="href"><xsl:call-template name="ref"><xsl:with-param name="diagram" select="$diagram"/><xsl:with-param name="id" select="string(.)"/></xsl:call-template></xsl:attribute>
            </direct>
          </xsl:for-each>
        </connection>
      </xsl:when>
      <xsl:when test="$kind = 'outgoing'">
        <xsl:variable name="target" select="string((@target | *[local-name()='Transition.target']/*/@xmi.idref)[1])"/>
        <xsl:if test="$target != ''">
          <connection relationship="Transition target">
            <xsl:attribute name="href"><xsl:call-template name="ref"><xsl:with-param name="diagram" select="$diagram"/><xsl:with-param name="id" select="$target"/></xsl:call-template></xsl:attribute>
          </connection>
          <xsl:call-template name="transition-text">
            <xsl:with-param name="target" select="key('id', $target)"/>
          </xsl:call-template>
        </xsl:if>
      </xsl:when>
      <xsl:when test="$kind = 'incoming'">
        <xsl:variable name="source" select="string((@source | *[local-name()='Transition.source']/*/@xmi.idref)[1])"/>
        <xsl:if test="$source != ''">
          <connection relationship="Transition source">
            <xsl:attribute name="href"><xsl:call-template name="ref"><xsl:with-param name="diagram" select="$diagram"/><xsl:with-param name="id" select="$source"/></xsl:call-template></xsl:attribute>
          </connection>
        </xsl:if>
      </xsl:when>
    </xsl:choose>
  </xsl:template>

  <!-- The label of a transition (name, trigger, guard, effect) as a "Diagram text" of its source state. -->
  <xsl:template name="transition-text">
    <xsl:param name="target"/>
    <xsl:variable name="trigger" select="key('id', @trigger | *[local-name()='Transition.trigger']/*/@xmi.idref)[1]"/>
    <xsl:variable name="triggerName" select="normalize-space($trigger/@name)"/>
    <xsl:variable name="guard" select="normalize-space((*[local-name()='Transition.guard']/*/*[local-name()='Guard.expression']/*/@body
                                       | *[local-name()='Transition.guard']/*/@name)[1])"/>
    <xsl:variable name="effect" select="normalize-space((*[local-name()='Transition.effect']/*/*[local-name()='Action.script']/*/@body
                                        | *[local-name()='Transition.effect']/*/@name)[1])"/>
    <xsl:variable name="label" select="normalize-space(concat(@name, ' ', substring($triggerName, 1, string-length($triggerName) * (normalize-space(@name) != $triggerName)),
                                       substring(' [', 1, 2 * ($guard != '')), $guard, substring(']', 1, ($guard != '')),
                                       substring(' / ', 1, 3 * ($effect != '')), $effect))"/>
    <xsl:if test="$label != ''">
      <xsl:variable name="targetName">
        <xsl:choose>
          <xsl:when test="normalize-space($target[1]/@name) != ''"><xsl:value-of select="normalize-space($target[1]/@name)"/></xsl:when>
          <xsl:when test="local-name($target[1]) = 'FinalState'">Final state</xsl:when>
          <xsl:when test="local-name($target[1]) = 'Pseudostate'">
            <xsl:for-each select="$target[1]"><xsl:call-template name="pseudostate-type"/></xsl:for-each>
          </xsl:when>
          <xsl:otherwise><xsl:value-of select="local-name($target[1])"/></xsl:otherwise>
        </xsl:choose>
      </xsl:variable>
      <attribute name="{normalize-space(concat('Transition ', $label, ' to ', $targetName))}" type="Diagram text"/>
    </xsl:if>
  </xsl:template>

</xsl:stylesheet>
