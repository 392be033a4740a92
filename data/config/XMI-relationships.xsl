<?xml version="1.0" encoding="UTF-8"?>
<!--
  Relationships of the XMI conversion: association, generalization and dependency nodes, the connections
  of the related elements, and transitions. Every template takes $diagram: empty for the model tree, or the
  id of the diagram whose views are being written, in which case ids get the diagram's prefix and only
  relationships drawn on that diagram are written.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:key name="endsByParticipant"
           match="*[local-name()='Association.connection' or local-name()='Link.connection']/*"
           use="@type | @participant | @instance
                | *[local-name()='AssociationEnd.participant' or local-name()='AssociationEnd.type'
                    or local-name()='LinkEnd.instance']/*/@xmi.idref"/>

  <xsl:key name="genByChild" match="*[local-name()='Generalization'][@xmi.id]"
           use="@child | @subtype | *[local-name()='Generalization.child' or local-name()='Generalization.subtype']/*/@xmi.idref"/>
  <xsl:key name="genByParent" match="*[local-name()='Generalization'][@xmi.id]"
           use="@parent | @supertype | *[local-name()='Generalization.parent' or local-name()='Generalization.supertype']/*/@xmi.idref"/>

  <xsl:key name="relBySource"
           match="*[local-name()='Dependency' or local-name()='Abstraction' or local-name()='Usage'
                    or local-name()='Permission' or local-name()='Binding'][@xmi.id]"
           use="@client | *[local-name()='Dependency.client']/*/@xmi.idref"/>
  <xsl:key name="relBySource" match="*[local-name()='Include'][@xmi.id]" use="@base | *[local-name()='Include.base']/*/@xmi.idref"/>
  <xsl:key name="relBySource" match="*[local-name()='Extend'][@xmi.id]" use="@extension | *[local-name()='Extend.extension']/*/@xmi.idref"/>
  <xsl:key name="relByTarget"
           match="*[local-name()='Dependency' or local-name()='Abstraction' or local-name()='Usage'
                    or local-name()='Permission' or local-name()='Binding'][@xmi.id]"
           use="@supplier | *[local-name()='Dependency.supplier']/*/@xmi.idref"/>
  <xsl:key name="relByTarget" match="*[local-name()='Include'][@xmi.id]" use="@addition | *[local-name()='Include.addition']/*/@xmi.idref"/>
  <xsl:key name="relByTarget" match="*[local-name()='Extend'][@xmi.id]" use="@base | *[local-name()='Extend.base']/*/@xmi.idref"/>

  <xsl:key name="transBySource" match="*[local-name()='Transition'][@xmi.id]" use="@source | *[local-name()='Transition.source']/*/@xmi.idref"/>
  <xsl:key name="transByTarget" match="*[local-name()='Transition'][@xmi.id]" use="@target | *[local-name()='Transition.target']/*/@xmi.idref"/>

  <!-- ============================================================ ids and references -->

  <!-- Id of an association end; EA writes ends without one. -->
  <xsl:template name="end-id">
    <xsl:choose>
      <xsl:when test="@xmi.id"><xsl:value-of select="@xmi.id"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="concat(../../@xmi.id, '/end', count(preceding-sibling::*) + 1)"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="participant">
    <xsl:value-of select="(@type | @participant | @instance
                          | *[local-name()='AssociationEnd.participant' or local-name()='AssociationEnd.type'
                              or local-name()='LinkEnd.instance']/*/@xmi.idref)[1]"/>
  </xsl:template>

  <!-- The id a connection uses for element $id: its view when $diagram shows it, else the element. -->
  <xsl:template name="ref">
    <xsl:param name="diagram"/>
    <xsl:param name="id"/>
    <xsl:choose>
      <xsl:when test="$diagram != '' and key('view', concat($diagram, '|', $id))">
        <xsl:value-of select="concat($diagram, '/', $id)"/>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$id"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="prefix">
    <xsl:param name="diagram"/>
    <xsl:if test="$diagram != ''"><xsl:value-of select="concat($diagram, '/')"/></xsl:if>
  </xsl:template>

  <!-- True when the relationship $id is to be written for $diagram. -->
  <xsl:template name="drawn">
    <xsl:param name="diagram"/>
    <xsl:param name="id"/>
    <xsl:if test="$diagram = '' or key('view', concat($diagram, '|', $id))">yes</xsl:if>
  </xsl:template>

  <!-- ============================================================ kinds of dependency -->

  <xsl:template name="stereotype-names">
    <xsl:for-each select="@stereotype">
      <xsl:value-of select="concat('|', (key('id', .)/@name | .)[1], '|')"/>
    </xsl:for-each>
    <xsl:for-each select="*[local-name()='ModelElement.stereotype']/*">
      <xsl:value-of select="concat('|', (@name | key('id', @xmi.idref)/@name)[1], '|')"/>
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
    <xsl:variable name="prefix"><xsl:call-template name="prefix"><xsl:with-param name="diagram" select="$diagram"/></xsl:call-template></xsl:variable>
    <node id="{$prefix}{@xmi.id}" type="Association" relationshipNode="true">
      <xsl:call-template name="name-attribute"/>
      <xsl:call-template name="stereotypes"/>
      <xsl:call-template name="notes"/>
      <xsl:call-template name="association-ends">
        <xsl:with-param name="diagram" select="$diagram"/>
      </xsl:call-template>
      <xsl:if test="$diagram != ''">
        <xsl:call-template name="midpoint">
          <xsl:with-param name="diagram" select="$diagram"/>
          <xsl:with-param name="first">
            <xsl:for-each select="*[local-name()='Association.connection' or local-name()='Link.connection']/*[1]"><xsl:call-template name="participant"/></xsl:for-each>
          </xsl:with-param>
          <xsl:with-param name="second">
            <xsl:for-each select="*[local-name()='Association.connection' or local-name()='Link.connection']/*[2]"><xsl:call-template name="participant"/></xsl:for-each>
          </xsl:with-param>
        </xsl:call-template>
      </xsl:if>
      <xsl:if test="$diagram = ''">
        <xsl:call-template name="shown-on"/>
      </xsl:if>
    </node>
  </xsl:template>

  <!-- The connectionEnd elements of the context association (or association class). -->
  <xsl:template name="association-ends">
    <xsl:param name="diagram"/>
    <xsl:variable name="prefix"><xsl:call-template name="prefix"><xsl:with-param name="diagram" select="$diagram"/></xsl:call-template></xsl:variable>
    <xsl:variable name="ends" select="*[local-name()='Association.connection' or local-name()='Link.connection']/*"/>
    <xsl:variable name="navigableCount" select="count($ends[@isNavigable = 'true' or *[local-name()='AssociationEnd.isNavigable']/@xmi.value = 'true'])"/>
    <xsl:for-each select="$ends">
      <xsl:variable name="navigable" select="@isNavigable = 'true' or *[local-name()='AssociationEnd.isNavigable']/@xmi.value = 'true'"/>
      <xsl:variable name="participant"><xsl:call-template name="participant"/></xsl:variable>
      <xsl:variable name="endId"><xsl:call-template name="end-id"/></xsl:variable>
      <xsl:variable name="multiplicity">
        <xsl:call-template name="multiplicity">
          <xsl:with-param name="owner" select="."/>
          <xsl:with-param name="property" select="'AssociationEnd.multiplicity'"/>
        </xsl:call-template>
      </xsl:variable>
      <connectionEnd id="{$prefix}{$endId}">
        <xsl:attribute name="href">
          <xsl:call-template name="ref">
            <xsl:with-param name="diagram" select="$diagram"/>
            <xsl:with-param name="id" select="$participant"/>
          </xsl:call-template>
        </xsl:attribute>
        <xsl:if test="$multiplicity != ''">
          <xsl:attribute name="multiplicity"><xsl:value-of select="$multiplicity"/></xsl:attribute>
        </xsl:if>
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
      </connectionEnd>
      <xsl:if test="normalize-space(@name) != ''">
        <xsl:variable name="participantName">
          <xsl:call-template name="element-name">
            <xsl:with-param name="element" select="key('id', $participant)"/>
          </xsl:call-template>
        </xsl:variable>
        <attribute name="{normalize-space(concat('Role ', @name, ' of ', $participantName))}" type="Diagram text"/>
      </xsl:if>
    </xsl:for-each>
  </xsl:template>

  <xsl:template name="generalization-node">
    <xsl:param name="diagram" select="''"/>
    <xsl:variable name="prefix"><xsl:call-template name="prefix"><xsl:with-param name="diagram" select="$diagram"/></xsl:call-template></xsl:variable>
    <xsl:variable name="parents" select="@parent | @supertype | *[local-name()='Generalization.parent' or local-name()='Generalization.supertype']/*/@xmi.idref"/>
    <xsl:variable name="children" select="@child | @subtype | *[local-name()='Generalization.child' or local-name()='Generalization.subtype']/*/@xmi.idref"/>
    <node id="{$prefix}{@xmi.id}" type="Generalization" relationshipNode="true">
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
      <xsl:if test="$diagram != ''">
        <xsl:call-template name="midpoint">
          <xsl:with-param name="diagram" select="$diagram"/>
          <xsl:with-param name="first" select="string($parents[1])"/>
          <xsl:with-param name="second" select="string($children[1])"/>
        </xsl:call-template>
      </xsl:if>
      <xsl:if test="$diagram = ''">
        <xsl:call-template name="shown-on"/>
      </xsl:if>
    </node>
  </xsl:template>

  <xsl:template name="dependency-node">
    <xsl:param name="diagram" select="''"/>
    <xsl:variable name="prefix"><xsl:call-template name="prefix"><xsl:with-param name="diagram" select="$diagram"/></xsl:call-template></xsl:variable>
    <xsl:variable name="type"><xsl:call-template name="dependency-type"/></xsl:variable>
    <xsl:variable name="sources" select="@client | *[local-name()='Dependency.client']/*/@xmi.idref
                                         | self::*[local-name()='Include']/@base | *[local-name()='Include.base']/*/@xmi.idref
                                         | @extension | *[local-name()='Extend.extension']/*/@xmi.idref"/>
    <xsl:variable name="targets" select="@supplier | *[local-name()='Dependency.supplier']/*/@xmi.idref
                                         | @addition | *[local-name()='Include.addition']/*/@xmi.idref
                                         | self::*[local-name()='Extend']/@base | *[local-name()='Extend.base']/*/@xmi.idref"/>
    <xsl:variable name="sourceRole"><xsl:call-template name="source-role"><xsl:with-param name="type" select="$type"/></xsl:call-template></xsl:variable>
    <xsl:variable name="targetRole"><xsl:call-template name="target-role"><xsl:with-param name="type" select="$type"/></xsl:call-template></xsl:variable>
    <node id="{$prefix}{@xmi.id}" type="{$type}" relationshipNode="true">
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
      <xsl:if test="$diagram != ''">
        <xsl:call-template name="midpoint">
          <xsl:with-param name="diagram" select="$diagram"/>
          <xsl:with-param name="first" select="string($sources[1])"/>
          <xsl:with-param name="second" select="string($targets[1])"/>
        </xsl:call-template>
      </xsl:if>
      <xsl:if test="$diagram = ''">
        <xsl:call-template name="shown-on"/>
      </xsl:if>
    </node>
  </xsl:template>

  <!-- ============================================================ connections of related elements -->

  <!--
    Context: a model element. Its connections to the relationships it takes part in, with the direct
    connections XMI2.xsl uses instead, and its transitions.
  -->
  <xsl:template name="element-connections">
    <xsl:param name="diagram" select="''"/>
    <xsl:variable name="id" select="string(@xmi.id)"/>
    <xsl:variable name="prefix"><xsl:call-template name="prefix"><xsl:with-param name="diagram" select="$diagram"/></xsl:call-template></xsl:variable>
    <xsl:if test="$id != ''">
      <xsl:for-each select="key('endsByParticipant', $id)[count(../.. | key('id', ../../@xmi.id)[1]) = 1]">
        <xsl:variable name="association" select="../.."/>
        <xsl:variable name="drawn"><xsl:call-template name="drawn"><xsl:with-param name="diagram" select="$diagram"/><xsl:with-param name="id" select="string($association/@xmi.id)"/></xsl:call-template></xsl:variable>
        <xsl:if test="$drawn = 'yes'">
          <xsl:variable name="binary" select="count(../*) = 2 and local-name($association) != 'AssociationClass'"/>
          <xsl:variable name="endId"><xsl:call-template name="end-id"/></xsl:variable>
          <connection relationship="Association">
            <xsl:attribute name="href">
              <xsl:choose>
                <xsl:when test="$binary"><xsl:value-of select="concat($prefix, $endId)"/></xsl:when>
                <xsl:otherwise><xsl:value-of select="concat($prefix, $association/@xmi.id)"/></xsl:otherwise>
              </xsl:choose>
            </xsl:attribute>
            <xsl:for-each select="../*[count(. | current()) != 1]">
              <xsl:variable name="other"><xsl:call-template name="participant"/></xsl:variable>
              <direct relationship="Association">
                <xsl:attribute name="href">
                  <xsl:call-template name="ref"><xsl:with-param name="diagram" select="$diagram"/><xsl:with-param name="id" select="$other"/></xsl:call-template>
                </xsl:attribute>
              </direct>
            </xsl:for-each>
            <xsl:if test="local-name($association) = 'AssociationClass'">
              <direct href="{$prefix}{$association/@xmi.id}" relationship="Association class"/>
            </xsl:if>
          </connection>
        </xsl:if>
      </xsl:for-each>

      <xsl:for-each select="key('genByChild', $id)[count(. | key('id', @xmi.id)[1]) = 1]">
        <xsl:variable name="drawn"><xsl:call-template name="drawn"><xsl:with-param name="diagram" select="$diagram"/><xsl:with-param name="id" select="string(@xmi.id)"/></xsl:call-template></xsl:variable>
        <xsl:if test="$drawn = 'yes'">
          <connection href="{$prefix}{@xmi.id}" relationship="Generalization">
            <xsl:for-each select="@parent | @supertype | *[local-name()='Generalization.parent' or local-name()='Generalization.supertype']/*/@xmi.idref">
              <direct relationship="Generalization">
                <xsl:attribute name="href"><xsl:call-template name="ref"><xsl:with-param name="diagram" select="$diagram"/><xsl:with-param name="id" select="string(.)"/></xsl:call-template></xsl:attribute>
              </direct>
            </xsl:for-each>
          </connection>
        </xsl:if>
      </xsl:for-each>
      <xsl:for-each select="key('genByParent', $id)[count(. | key('id', @xmi.id)[1]) = 1]">
        <xsl:variable name="drawn"><xsl:call-template name="drawn"><xsl:with-param name="diagram" select="$diagram"/><xsl:with-param name="id" select="string(@xmi.id)"/></xsl:call-template></xsl:variable>
        <xsl:if test="$drawn = 'yes'">
          <connection href="{$prefix}{@xmi.id}" relationship="Specialization">
            <xsl:for-each select="@child | @subtype | *[local-name()='Generalization.child' or local-name()='Generalization.subtype']/*/@xmi.idref">
              <direct relationship="Specialization">
                <xsl:attribute name="href"><xsl:call-template name="ref"><xsl:with-param name="diagram" select="$diagram"/><xsl:with-param name="id" select="string(.)"/></xsl:call-template></xsl:attribute>
              </direct>
            </xsl:for-each>
          </connection>
        </xsl:if>
      </xsl:for-each>

      <xsl:for-each select="key('relBySource', $id)[count(. | key('id', @xmi.id)[1]) = 1]">
        <xsl:variable name="drawn"><xsl:call-template name="drawn"><xsl:with-param name="diagram" select="$diagram"/><xsl:with-param name="id" select="string(@xmi.id)"/></xsl:call-template></xsl:variable>
        <xsl:if test="$drawn = 'yes'">
          <xsl:variable name="type"><xsl:call-template name="dependency-type"/></xsl:variable>
          <xsl:variable name="role"><xsl:call-template name="source-role"><xsl:with-param name="type" select="$type"/></xsl:call-template></xsl:variable>
          <connection href="{$prefix}{@xmi.id}" relationship="{concat($role, ' of')}">
            <xsl:for-each select="@supplier | *[local-name()='Dependency.supplier']/*/@xmi.idref
                                  | @addition | *[local-name()='Include.addition']/*/@xmi.idref
                                  | self::*[local-name()='Extend']/@base | *[local-name()='Extend.base']/*/@xmi.idref">
              <direct relationship="{$type}">
                <xsl:attribute name="href"><xsl:call-template name="ref"><xsl:with-param name="diagram" select="$diagram"/><xsl:with-param name="id" select="string(.)"/></xsl:call-template></xsl:attribute>
              </direct>
            </xsl:for-each>
          </connection>
        </xsl:if>
      </xsl:for-each>
      <xsl:for-each select="key('relByTarget', $id)[count(. | key('id', @xmi.id)[1]) = 1]">
        <xsl:variable name="drawn"><xsl:call-template name="drawn"><xsl:with-param name="diagram" select="$diagram"/><xsl:with-param name="id" select="string(@xmi.id)"/></xsl:call-template></xsl:variable>
        <xsl:if test="$drawn = 'yes'">
          <xsl:variable name="type"><xsl:call-template name="dependency-type"/></xsl:variable>
          <xsl:variable name="role"><xsl:call-template name="target-role"><xsl:with-param name="type" select="$type"/></xsl:call-template></xsl:variable>
          <xsl:variable name="reverse"><xsl:call-template name="reverse-type"><xsl:with-param name="type" select="$type"/></xsl:call-template></xsl:variable>
          <connection href="{$prefix}{@xmi.id}" relationship="{concat($role, ' of')}">
            <xsl:for-each select="@client | *[local-name()='Dependency.client']/*/@xmi.idref
                                  | self::*[local-name()='Include']/@base | *[local-name()='Include.base']/*/@xmi.idref
                                  | @extension | *[local-name()='Extend.extension']/*/@xmi.idref">
              <direct relationship="{$reverse}">
                <xsl:attribute name="href"><xsl:call-template name="ref"><xsl:with-param name="diagram" select="$diagram"/><xsl:with-param name="id" select="string(.)"/></xsl:call-template></xsl:attribute>
              </direct>
            </xsl:for-each>
          </connection>
        </xsl:if>
      </xsl:for-each>

      <xsl:for-each select="key('transBySource', $id)[count(. | key('id', @xmi.id)[1]) = 1]">
        <xsl:variable name="drawn"><xsl:call-template name="drawn"><xsl:with-param name="diagram" select="$diagram"/><xsl:with-param name="id" select="string(@xmi.id)"/></xsl:call-template></xsl:variable>
        <xsl:variable name="target" select="string((@target | *[local-name()='Transition.target']/*/@xmi.idref)[1])"/>
        <xsl:if test="$drawn = 'yes' and $target != ''">
          <connection relationship="Transition target">
            <xsl:attribute name="href"><xsl:call-template name="ref"><xsl:with-param name="diagram" select="$diagram"/><xsl:with-param name="id" select="$target"/></xsl:call-template></xsl:attribute>
          </connection>
          <xsl:call-template name="transition-text">
            <xsl:with-param name="target" select="key('id', $target)"/>
          </xsl:call-template>
        </xsl:if>
      </xsl:for-each>
      <xsl:for-each select="key('transByTarget', $id)[count(. | key('id', @xmi.id)[1]) = 1]">
        <xsl:variable name="drawn"><xsl:call-template name="drawn"><xsl:with-param name="diagram" select="$diagram"/><xsl:with-param name="id" select="string(@xmi.id)"/></xsl:call-template></xsl:variable>
        <xsl:variable name="source" select="string((@source | *[local-name()='Transition.source']/*/@xmi.idref)[1])"/>
        <xsl:if test="$drawn = 'yes' and $source != ''">
          <connection relationship="Transition source">
            <xsl:attribute name="href"><xsl:call-template name="ref"><xsl:with-param name="diagram" select="$diagram"/><xsl:with-param name="id" select="$source"/></xsl:call-template></xsl:attribute>
          </connection>
        </xsl:if>
      </xsl:for-each>
    </xsl:if>
  </xsl:template>

  <!-- The label of a transition (name, trigger, guard, effect) as a "Diagram text" of its source state. -->
  <xsl:template name="transition-text">
    <xsl:param name="target"/>
    <xsl:variable name="trigger" select="key('id', @trigger | *[local-name()='Transition.trigger']/*/@xmi.idref)[1]"/>
    <xsl:variable name="guard" select="normalize-space((*[local-name()='Transition.guard']/*/*[local-name()='Guard.expression']/*/@body
                                       | *[local-name()='Transition.guard']/*/@name)[1])"/>
    <xsl:variable name="effect" select="normalize-space((*[local-name()='Transition.effect']/*/*[local-name()='Action.script']/*/@body
                                        | *[local-name()='Transition.effect']/*/@name)[1])"/>
    <xsl:variable name="label" select="normalize-space(concat(@name, ' ', $trigger/@name,
                                       substring(' [', 1, 2 * ($guard != '')), $guard, substring(']', 1, ($guard != '')),
                                       substring(' / ', 1, 3 * ($effect != '')), $effect))"/>
    <xsl:if test="$label != ''">
      <xsl:variable name="targetName">
        <xsl:call-template name="element-name"><xsl:with-param name="element" select="$target"/></xsl:call-template>
      </xsl:variable>
      <attribute name="{normalize-space(concat('Transition ', $label, ' to ', $targetName))}" type="Diagram text"/>
    </xsl:if>
  </xsl:template>

</xsl:stylesheet>
